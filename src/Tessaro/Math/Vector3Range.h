#pragma once
#include "Platform/Math/Vector3.h"
#include "Tessaro/Math/ComponentRange.h"

namespace Tessaro {

namespace detail {
template <>
struct RangeComponents<Platform::Vector3> : FloatComponents {
    static constexpr int kCount = 3;
    static float& At(Platform::Vector3& value, int index) { return value[index]; }
};
} // namespace detail

// Get() makes three float draws, in the order x, y, z.
class Vector3Range : public ComponentRange<Platform::Vector3> {
public:
    Vector3Range() = default;
};

} // namespace Tessaro
