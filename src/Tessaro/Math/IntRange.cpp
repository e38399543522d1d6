#include "Tessaro/Math/IntRange.h"

#include "Platform/Core/Random.h"
#include "Tessaro/Math/ClampProgress.h"

#include <climits>

namespace Tessaro {

namespace {
// Truncation toward zero that stays defined at the ends of the int range, where
// the float value can round past INT_MAX (2147483647 becomes 2^31 as a float).
int TruncateToInt(float v) {
    if (!(v < 2147483648.0f)) return INT_MAX;
    if (v < -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}
} // namespace

int IntRange::Get(float lerpTime) const {
    float from = static_cast<float>(min);
    float to = static_cast<float>(max);
    return TruncateToInt(from + ClampProgress(lerpTime) * (to - from));
}

int IntRange::Get() const { return Platform::Random::Range(min, max); }

int IntRange::Clamp(int val) const {
    if (val < min) return min;
    if (val > max) return max;
    return val;
}

void IntRange::Clamp(int* val) const {
    if (val) *val = Clamp(*val);
}

bool IntRange::IsInRangeExclusive(int val) const { return min < val && val < max; }
bool IntRange::IsInRangeInclusive(int val) const { return min <= val && val <= max; }

} // namespace Tessaro
