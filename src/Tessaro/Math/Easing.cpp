/*
 * Maps a progress p to an eased value, with one stateless function per curve and a switch that
 * picks among them. The curves are shaped for p from 0 to 1 and do not clamp it themselves; the
 * stepping overload of Interpolate clamps the caller's time before it uses the switch. The in-out
 * curves change formula at 0.5, where both halves meet at 0.5.
 */
#include "Tessaro/Math/Easing.h"

#include "Platform/Math/Mathf.h"
#include "Tessaro/Math/ClampProgress.h"

#include <cmath>

namespace Tessaro {

namespace {
// The float overloads, named so that nothing silently widens to double.
float Sin(float x) { return std::sin(x); }
float Cos(float x) { return std::cos(x); }
float Sqrt(float x) { return std::sqrt(x); }
float Pow2(float x) { return std::exp2(x); }
} // namespace

float Easing::Linear(float p) { return p; }

float Easing::QuadraticEaseIn(float p) { return p * p; }
// Equals 1 - (1 - p)^2, so p = 0.5 gives 0.75.
float Easing::QuadraticEaseOut(float p) { return -(p * (p - 2.0f)); }
float Easing::QuadraticEaseInOut(float p) {
    if (p < 0.5f) return 2.0f * p * p;
    return (-2.0f * p * p) + (4.0f * p) - 1.0f;
}

float Easing::CubicEaseIn(float p) { return p * p * p; }
float Easing::CubicEaseOut(float p) {
    float f = p - 1.0f;
    return f * f * f + 1.0f;
}
float Easing::CubicEaseInOut(float p) {
    if (p < 0.5f) return 4.0f * p * p * p;
    // f runs from -1 to 0 over the second half; p = 0.75 gives f = -0.5 and a result of 0.9375.
    float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}

float Easing::QuarticEaseIn(float p) { return p * p * p * p; }
float Easing::QuarticEaseOut(float p) {
    float f = p - 1.0f;
    // A fourth power loses the sign of f, so one factor is written as 1 - p to make the product
    // negative: the result is 1 - f^4.
    return f * f * f * (1.0f - p) + 1.0f;
}
float Easing::QuarticEaseInOut(float p) {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    float f = p - 1.0f;
    // f is not doubled here, so the factor is 8, which is half of 2^4. At p = 0.5 this gives 1 - 8
    // * 0.0625 = 0.5.
    return -8.0f * f * f * f * f + 1.0f;
}

float Easing::QuinticEaseIn(float p) { return p * p * p * p * p; }
float Easing::QuinticEaseOut(float p) {
    float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float Easing::QuinticEaseInOut(float p) {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}

// Follows the sine from minus a quarter turn up to 0, raised by 1 so that it starts at 0.
float Easing::SineEaseIn(float p) { return Sin((p - 1.0f) * HALF_PI) + 1.0f; }
float Easing::SineEaseOut(float p) { return Sin(p * HALF_PI); }
float Easing::SineEaseInOut(float p) { return 0.5f * (1.0f - Cos(p * PI)); }

// An arc of the unit circle: p = 0.6 gives 1 - 0.8 = 0.2. A p above 1 would put a negative number
// under the root and give NaN.
float Easing::CircularEaseIn(float p) { return 1.0f - Sqrt(1.0f - (p * p)); }
float Easing::CircularEaseOut(float p) { return Sqrt((2.0f - p) * p); }
float Easing::CircularEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * (1.0f - Sqrt(1.0f - 4.0f * (p * p)));
    // The product under the root is 0 at p = 0.5 and 1 at p = 1. For p = 0.7 it is 1.6 * 0.4 =
    // 0.64, which gives 0.5 * 1.8 = 0.9.
    return 0.5f * (Sqrt(-((2.0f * p) - 3.0f) * ((2.0f * p) - 1.0f)) + 1.0f);
}

// Exactly 0 (not approximately): 2^-10 would otherwise be the value at the start.
float Easing::ExponentialEaseIn(float p) { return p == 0.0f ? p : Pow2(10.0f * (p - 1.0f)); }
float Easing::ExponentialEaseOut(float p) {
    // The formula alone would end at 1 - 2^-10, about 0.999. At p = 0 it gives exactly 0 and needs
    // no such case.
    if (Platform::Mathf::Approximately(p, 1.0f)) return p;
    return 1.0f - Pow2(-10.0f * p);
}
float Easing::ExponentialEaseInOut(float p) {
    // Without this the curve would start about 0.0005 above 0 and end as far below 1.
    if (Platform::Mathf::Approximately(p, 0.0f) || Platform::Mathf::Approximately(p, 1.0f)) return p;
    if (p < 0.5f) return 0.5f * Pow2((20.0f * p) - 10.0f);
    return -0.5f * Pow2((-20.0f * p) + 10.0f) + 1.0f;
}

// Thirteen quarter waves under a growing envelope. The result swings below 0 on the way, to about
// -0.34 at p = 11/13, so callers must accept values outside 0 to 1.
float Easing::ElasticEaseIn(float p) { return Sin(13.0f * HALF_PI * p) * Pow2(10.0f * (p - 1.0f)); }
float Easing::ElasticEaseOut(float p) { return Sin(-13.0f * HALF_PI * (p + 1.0f)) * Pow2(-10.0f * p) + 1.0f; }
float Easing::ElasticEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * Sin(13.0f * HALF_PI * (2.0f * p)) * Pow2(10.0f * ((2.0f * p) - 1.0f));
    // The ease-out curve at 2p - 1, halved and raised by a half. The 2 is that curve's own 1 plus
    // another 1 for the raise.
    return 0.5f * (Sin(-13.0f * HALF_PI * ((2.0f * p - 1.0f) + 1.0f)) * Pow2(-10.0f * (2.0f * p - 1.0f)) + 2.0f);
}

// Dips below 0 before rising: p = 0.5 gives 0.125 - 0.5 = -0.375. The ease-out mirrors this and
// reaches 1.375 there.
float Easing::BackEaseIn(float p) { return p * p * p - p * Sin(p * PI); }
float Easing::BackEaseOut(float p) {
    float f = 1.0f - p;
    return 1.0f - (f * f * f - f * Sin(f * PI));
}
float Easing::BackEaseInOut(float p) {
    if (p < 0.5f) {
        float f = 2.0f * p;
        return 0.5f * (f * f * f - f * Sin(f * PI));
    }
    // Runs from 1 down to 0 over the second half, which is 1 minus the rescaled progress.
    float f = 1.0f - (2.0f * p - 1.0f);
    return 0.5f * (1.0f - (f * f * f - f * Sin(f * PI))) + 0.5f;
}

// The ease-out with both time and value turned round, so the bounces come at the start.
float Easing::BounceEaseIn(float p) { return 1.0f - BounceEaseOut(1.0f - p); }
float Easing::BounceEaseOut(float p) {
    // Four parabolas, each reaching exactly 1 at both ends of its piece.
    if (p < 4.0f / 11.0f) return (121.0f * p * p) / 16.0f;
    // The tests run in ascending order, so each piece relies on the ones before it having failed.
    // This one sinks to 0.7 at p = 6/11; the next two sink to about 0.91 and 0.97.
    if (p < 8.0f / 11.0f) return (363.0f / 40.0f * p * p) - (99.0f / 10.0f * p) + 17.0f / 5.0f;
    if (p < 9.0f / 10.0f) return (4356.0f / 361.0f * p * p) - (35442.0f / 1805.0f * p) + 16061.0f / 1805.0f;
    return (54.0f / 5.0f * p * p) - (513.0f / 25.0f * p) + 268.0f / 25.0f;
}
float Easing::BounceEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * (1.0f - BounceEaseOut(1.0f - 2.0f * p));
    return 0.5f * BounceEaseOut(2.0f * p - 1.0f) + 0.5f;
}

float Easing::Interpolate(float p, EaseType easeType) {
    switch (easeType) {
    case EaseType::Linear: return Linear(p);
    case EaseType::QuadraticEaseIn: return QuadraticEaseIn(p);
    case EaseType::QuadraticEaseOut: return QuadraticEaseOut(p);
    case EaseType::QuadraticEaseInOut: return QuadraticEaseInOut(p);
    case EaseType::CubicEaseIn: return CubicEaseIn(p);
    case EaseType::CubicEaseOut: return CubicEaseOut(p);
    case EaseType::CubicEaseInOut: return CubicEaseInOut(p);
    case EaseType::QuarticEaseIn: return QuarticEaseIn(p);
    case EaseType::QuarticEaseOut: return QuarticEaseOut(p);
    case EaseType::QuarticEaseInOut: return QuarticEaseInOut(p);
    case EaseType::QuinticEaseIn: return QuinticEaseIn(p);
    case EaseType::QuinticEaseOut: return QuinticEaseOut(p);
    case EaseType::QuinticEaseInOut: return QuinticEaseInOut(p);
    case EaseType::SineEaseIn: return SineEaseIn(p);
    case EaseType::SineEaseOut: return SineEaseOut(p);
    case EaseType::SineEaseInOut: return SineEaseInOut(p);
    case EaseType::CircularEaseIn: return CircularEaseIn(p);
    case EaseType::CircularEaseOut: return CircularEaseOut(p);
    case EaseType::CircularEaseInOut: return CircularEaseInOut(p);
    case EaseType::ExponentialEaseIn: return ExponentialEaseIn(p);
    case EaseType::ExponentialEaseOut: return ExponentialEaseOut(p);
    case EaseType::ExponentialEaseInOut: return ExponentialEaseInOut(p);
    case EaseType::ElasticEaseIn: return ElasticEaseIn(p);
    case EaseType::ElasticEaseOut: return ElasticEaseOut(p);
    case EaseType::ElasticEaseInOut: return ElasticEaseInOut(p);
    case EaseType::BackEaseIn: return BackEaseIn(p);
    case EaseType::BackEaseOut: return BackEaseOut(p);
    case EaseType::BackEaseInOut: return BackEaseInOut(p);
    case EaseType::BounceEaseIn: return BounceEaseIn(p);
    case EaseType::BounceEaseOut: return BounceEaseOut(p);
    case EaseType::BounceEaseInOut: return BounceEaseInOut(p);
    }
    // Reached when easeType matches no case, which then acts as linear. Having no default label
    // lets a compiler warn about an enumerator without a case.
    return p;
}

float Easing::Interpolate(float& currentTime, float duration, float deltaTime, bool reverse, EaseType easeType) {
    // A step of 0.5 over a duration of 2 moves the time by 0.25. A duration of 0 makes a positive
    // step infinite, so the clamp lands on 1, or on 0 in reverse; a zero step then gives NaN,
    // which ends on 1 either way.
    float step = deltaTime / duration;
    if (reverse) step = -step;
    currentTime = ClampProgress(currentTime + step);
    return Interpolate(currentTime, easeType);
}

} // namespace Tessaro
