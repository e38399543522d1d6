#pragma once
#include "Platform/Math/Vector2.h"
#include "Tessaro/Math/ComponentRange.h"

namespace Tessaro {

namespace detail {
template <>
struct RangeComponents<Platform::Vector2> : FloatComponents {
    static constexpr int kCount = 2;
    static float& At(Platform::Vector2& value, int index) { return index == 0 ? value.x : value.y; }
};
} // namespace detail

// Get() makes two float draws, x first.
class Vector2Range : public ComponentRange<Platform::Vector2> {
public:
    Vector2Range() = default;
};

} // namespace Tessaro
