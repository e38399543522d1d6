/*
 * Interpolates between, draws from, clamps to and tests against the min and max bounds, which are
 * used as they stand and never reordered.
 */
#include "Tessaro/Math/FloatRange.h"

#include "Platform/Core/Random.h"
#include "Tessaro/Math/ClampProgress.h"

namespace Tessaro {

float FloatRange::Get(float lerpTime) const { return min + ClampProgress(lerpTime) * (max - min); }

float FloatRange::Get() const { return Platform::Random::Range(min, max); }

// NaN fails both comparisons and comes back unchanged.
float FloatRange::Clamp(float val) const {
    if (val < min) return min;
    if (val > max) return max;
    return val;
}

void FloatRange::Clamp(float* val) const {
    if (val) *val = Clamp(*val);
}

bool FloatRange::IsInRangeExclusive(float val) const { return min < val && val < max; }
bool FloatRange::IsInRangeInclusive(float val) const { return min <= val && val <= max; }

} // namespace Tessaro
