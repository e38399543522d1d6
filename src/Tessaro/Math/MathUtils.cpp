/*
 * Builds directions, facing rotations and rings of points from vectors. LookAt takes its forward
 * from GetDirection, so both flatten and normalize alike. The ring turns a rotation step by step
 * and places each point along a diagonal of it.
 */
#include "Tessaro/Math/MathUtils.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Tessaro {

using Platform::Quaternion;
using Platform::Vector3;

Vector3 MathUtils::GetDirection(Vector3 target, Vector3 start, bool flatY) {
    Vector3 d = target - start;
    // Dropped before normalizing, so a flattened direction still has unit length.
    if (flatY) d.y = 0.0f;
    return d.Normalized();
}

Quaternion MathUtils::LookAt(Vector3 target, Vector3 start, bool flatY) {
    return Quaternion::LookRotation(GetDirection(target, start, flatY), Vector3::Up());
}

std::vector<Vector3> MathUtils::GetCircularPositions(Vector3 startPosition, int initialAmount, float radius,
                                                     int step) {
    std::vector<Vector3> positions;
    // Multiplied in 64 bits so that an oversized product is caught below instead of overflowing.
    int64_t product = static_cast<int64_t>(initialAmount) * static_cast<int64_t>(step);
    if (product < 1) return positions;
    if (product > INT_MAX) throw std::length_error("GetCircularPositions: initialAmount * step does not fit an int");
    int count = static_cast<int>(product);

    float angleStep = 6.2831855f / static_cast<float>(count);
    // With initialAmount 4, step 2 and radius 3, this gives 8 points, 45 degrees apart, at
    // distance 12.
    float distance = (static_cast<float>(step) * radius) * 2.0f;
    positions.reserve(static_cast<size_t>(count));
    // Accumulated by subtraction, not recomputed from the index, so the rounding
    // of each angle carries into the next one.
    float angle = 0.0f;
    for (int i = 0; i < count; ++i) {
        Vector3 dir(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
        Quaternion rot = Quaternion::LookRotation(dir, Vector3::Up());
        // Forward plus right lies halfway between the two: at angle 0 forward is +x and right is
        // -z, hence the -45 degree start.
        Vector3 sum = rot * Vector3::Forward() + rot * Vector3::Right();
        positions.push_back(startPosition + sum.Normalized() * distance);
        angle -= angleStep;
    }
    return positions;
}

} // namespace Tessaro
