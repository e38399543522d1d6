#pragma once
#include "Tessaro/Math/ComponentRange.h"

#include <climits>

namespace Tessaro {

namespace detail {
template <>
struct RangeComponents<int> {
    using Component = int;
    static constexpr int kCount = 1;
    static int& At(int& value, int) { return value; }

    // Interpolated in single precision, then truncated toward zero (no rounding).
    static int Lerp(int min, int max, float t) {
        const float from = static_cast<float>(min);
        const float to = static_cast<float>(max);
        return TruncateToInt(from + t * (to - from));
    }

    // Defined at the ends of the int range too, where the float value can round
    // past INT_MAX (2147483647 becomes 2^31 as a float).
    static int TruncateToInt(float v) {
        if (!(v < 2147483648.0f)) return INT_MAX;
        if (v < -2147483648.0f) return INT_MIN;
        return static_cast<int>(v);
    }
};
} // namespace detail

// Get() makes one integer draw: min included, max excluded (min when max is not above min).
class IntRange : public ComponentRange<int> {
public:
    IntRange() = default;
};

} // namespace Tessaro
