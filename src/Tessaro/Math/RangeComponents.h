#pragma once
// The one-component rules that the vector ranges apply to each component.
namespace Tessaro::detail {

inline float ClampComponent(float val, float min, float max) {
    if (val < min) return min;
    if (val > max) return max;
    return val;
}
inline bool InsideExclusive(float val, float min, float max) { return min < val && val < max; }
inline bool InsideInclusive(float val, float min, float max) { return min <= val && val <= max; }

} // namespace Tessaro::detail
