#pragma once

namespace Tessaro {

// A progress or interpolation time kept within 0..1: below 0 gives 0, otherwise
// the smaller of t and 1. Written with "less than" on both sides so that NaN
// (a zero duration with a zero time step) lands on 1 instead of spreading.
inline float ClampProgress(float t) {
    if (t < 0.0f) return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

} // namespace Tessaro
