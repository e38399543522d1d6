#pragma once
// Direction, facing rotation and points on a circle, in the engine's space
// (y up; a rotation's forward is +z and its right +x before rotation).
#include "Platform/Math/Quaternion.h"
#include "Platform/Math/Vector3.h"

#include <vector>

namespace Tessaro {

class MathUtils {
public:
    // The unit vector from start towards target (zero when they are closer than
    // 0.00001); with flatY the vertical part is dropped first.
    static Platform::Vector3 GetDirection(Platform::Vector3 target, Platform::Vector3 start, bool flatY);

    // The rotation that looks along GetDirection(target, start, flatY), world up as up hint.
    static Platform::Quaternion LookAt(Platform::Vector3 target, Platform::Vector3 start, bool flatY);

    // initialAmount * step points on a horizontal circle of radius |2 * step * radius|
    // around startPosition, the first at -45 degrees (from +x towards +z), then going
    // the other way round. Empty when the product is below 1. Throws
    // std::length_error when the product does not fit an int.
    static std::vector<Platform::Vector3> GetCircularPositions(Platform::Vector3 startPosition, int initialAmount,
                                                                float radius, int step);
};

} // namespace Tessaro
