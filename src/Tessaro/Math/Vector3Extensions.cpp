/*
 * Rotates, jitters and cleans vectors passed by value; the transform overloads only fetch the
 * rotation and leave the arithmetic to the quaternion overloads.
 */
#include "Tessaro/Math/Vector3Extensions.h"

#include "Platform/Core/Random.h"

#include <cmath>

namespace Tessaro {

using Platform::Quaternion;
using Platform::Vector3;

Vector3 Vector3Extensions::LocalToWorld(Vector3 vector, const Platform::Ref<Platform::Transform>& transform) {
    return LocalToWorld(vector, transform->Rotation());
}

Vector3 Vector3Extensions::WorldToLocal(Vector3 vector, const Platform::Ref<Platform::Transform>& transform) {
    return WorldToLocal(vector, transform->Rotation());
}

Vector3 Vector3Extensions::LocalToWorld(Vector3 vector, Quaternion worldRotation) { return worldRotation * vector; }

Vector3 Vector3Extensions::WorldToLocal(Vector3 vector, Quaternion worldRotation) {
    // The inverse rotation undoes LocalToWorld for the same frame, so a 90 degree turn is taken
    // back by one of -90.
    return Quaternion::Inverse(worldRotation) * vector;
}

Vector3 Vector3Extensions::JitterVector(Vector3 vector, float xJit, float yJit, float zJit) {
    float rx = Platform::Random::Range(-xJit, xJit);
    float ry = Platform::Random::Range(-yJit, yJit);
    float rz = Platform::Random::Range(-zJit, zJit);
    // With x = 10 and xJit = 0.2, rx lies within ±0.2 and the result between 8 and 12.
    return {vector.x + vector.x * rx, vector.y + vector.y * ry, vector.z + vector.z * rz};
}

Vector3 Vector3Extensions::GetNaNSafeVector3(Vector3 vector3) {
    // NaN is unequal even to itself, so an == test could not find it.
    auto safe = [](float v) { return std::isnan(v) ? 0.0f : v; };
    return {safe(vector3.x), safe(vector3.y), safe(vector3.z)};
}

} // namespace Tessaro
