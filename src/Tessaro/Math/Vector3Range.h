#pragma once
#include "Platform/Math/Vector3.h"
#include "Tessaro/Math/ComponentRange.h"

namespace Tessaro {

namespace detail {
template <>
struct RangeComponents<Platform::Vector3> {
    using Component = float;
    static constexpr int kCount = 3;
    static float& At(Platform::Vector3& value, int index) { return value[index]; }
    static float Lerp(float min, float max, float t) { return min + (max - min) * t; }
};
} // namespace detail

// Get() makes three float draws, in the order x, y, z.
class Vector3Range : public ComponentRange<Platform::Vector3> {
public:
    Vector3Range() = default;
};

} // namespace Tessaro
