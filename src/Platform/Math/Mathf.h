/*
 * Stateless float helpers for clamping, interpolation, rounding and angles. Several build on one
 * another: Clamp01 limits the interpolation factors, and Repeat supplies the wrapping for PingPong
 * and DeltaAngle.
 */
#pragma once
#include "Platform/Core/LanguageCheck.h"
// Single-precision scalar helpers with the engine's conventions.
#include <algorithm>
#include <cmath>

namespace Platform {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = INFINITY;
    // Smallest positive float that is not a denormal's neighbour of zero.
    static constexpr float Epsilon = 1.401298e-45f;

    // Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends return 0 instead of dividing by zero. Otherwise the result is clamped: 25 between
    // 10 and 20 gives 1.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float Abs(float v) { return std::fabs(v); }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Pow(float a, float b) { return std::pow(a, b); }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

    // True when a and b differ by less than a relative tolerance (with a floor near zero).
    static bool Approximately(float a, float b) {
        // The comparison is strict, so without the floor two zeros would not count as equal.
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself once it is within reach prevents overshooting and leaves no
        // rounding residue.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float Repeat(float t, float length) {
        // Using floor wraps negative values upwards: -30 with length 360 gives 330. The clamp
        // catches rounding that lands just outside the range. The length must not be 0.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Folds a cycle of twice the length: t = 5 with length 3 stays 5 after Repeat and gives 3
        // - |5 - 3| = 1.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        // From 350 to 10 the wrapped difference is 20 and stays; from 10 to 350 it is 340 and
        // becomes -20.
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // This is 3t² - 2t³, which is flat at both ends; t = 0.25 gives 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
};

} // namespace Platform
