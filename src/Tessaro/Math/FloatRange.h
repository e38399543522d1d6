#pragma once
#include "Tessaro/Math/ComponentRange.h"

#include <concepts>

namespace Tessaro {

namespace detail {
template <>
struct RangeComponents<float> : FloatComponents {
    static constexpr int kCount = 1;
    static float& At(float& value, int) { return value; }
};
} // namespace detail

// Get() makes one float draw, both bounds included.
class FloatRange : public ComponentRange<float> {
public:
    FloatRange() = default;

    using ComponentRange<float>::Clamp;
    // A whole-number literal such as Clamp(0) would otherwise match the value
    // and the pointer form equally well.
    template <std::integral I>
    float Clamp(I val) const {
        return Clamp(static_cast<float>(val));
    }
};

} // namespace Tessaro
