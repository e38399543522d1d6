/*
 * Both forms end in one ray-plane intersection; the z form only supplies the normal and a point at
 * depth z.
 */
#include "Tessaro/Scene/CameraExtensions.h"

#include "Platform/Math/Mathf.h"

namespace Tessaro {

using Platform::Mathf;
using Platform::Vector3;

Vector3 CameraExtensions::GetWorldPositionOnPlane(const Platform::Camera& camera, Vector3 screenPosition, float z) {
    return GetWorldPositionOnPlane(camera, screenPosition, Vector3::Forward(), Vector3{0.0f, 0.0f, z});
}

Vector3 CameraExtensions::GetWorldPositionOnPlane(const Platform::Camera& camera, Vector3 screenPosition,
                                                  Vector3 inNormal, Vector3 inPoint) {
    const Platform::Ray ray = camera.ScreenPointToRay(screenPosition);
    const float length = inNormal.Magnitude();
    const Vector3 normal = length > 1e-5f ? inNormal / length : Vector3::Zero();
    const float facing = Vector3::Dot(normal, ray.direction);
    // Signed distance along the ray: with normal (0, 0, 1), plane z 0, origin z -10 and direction
    // z 0.5 it is (0 + 10) / 0.5 = 20.
    const float distance =
        Mathf::Approximately(facing, 0.0f) ? 0.0f : (Vector3::Dot(normal, inPoint) - Vector3::Dot(normal, ray.origin)) / facing;
    return ray.GetPoint(distance);
}

} // namespace Tessaro
