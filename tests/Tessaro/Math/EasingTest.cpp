/*
 * These tests compare the easing curves with single-precision reference values and pin down their
 * behaviour at both ends, at the switch in the middle and outside the range 0 to 1. A curve can be
 * reached through its named function or through Interpolate with its type. The reference table
 * goes through Interpolate, and a separate test demands identical results from the named
 * functions, so together they cover both routes. Further tests look at single curves where a
 * formula has special cases or steep pieces.
 */
#include "Tessaro/Math/Easer.h"
#include "Tessaro/Math/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using Tessaro::Easer;
using Tessaro::Easing;
using Ease = Easing::EaseType;

namespace {
// Reference values evaluated from the curve formulas with every intermediate
// rounded to single precision (outside this code base), at these progresses:
const float kProgress[] = {0.2f, 0.45f, 0.5f, 0.8f, 0.95f};

// values[i] belongs to kProgress[i]. The loop counts over kProgress, so a further progress needs a
// further value in each row and a larger array here.
struct Reference {
    Ease type;
    float values[5];
};
// The progresses lie on both sides of 0.5, so an in-out curve is tested in both halves. For
// example CubicEaseInOut at 0.2 is 4 * 0.2^3 = 0.032, and CubicEaseOut at 0.2 is 1 - 0.8^3 =
// 0.488. The elastic and back rows leave the range 0 to 1 by design of these curves.
const Reference kReferences[] = {
    {Easing::EaseType::Linear, {0.200000003f, 0.449999988f, 0.5f, 0.800000012f, 0.949999988f}},
    {Easing::EaseType::QuadraticEaseIn, {0.0400000028f, 0.202499986f, 0.25f, 0.640000045f, 0.902499974f}},
    {Easing::EaseType::QuadraticEaseOut, {0.359999985f, 0.697499931f, 0.75f, 0.960000038f, 0.997499943f}},
    {Easing::EaseType::QuadraticEaseInOut, {0.0800000057f, 0.404999971f, 0.5f, 0.919999957f, 0.995000005f}},
    {Easing::EaseType::CubicEaseIn, {0.00800000038f, 0.0911249891f, 0.125f, 0.512000024f, 0.857374966f}},
    {Easing::EaseType::CubicEaseOut, {0.487999976f, 0.833624959f, 0.875f, 0.991999984f, 0.999875009f}},
    {Easing::EaseType::CubicEaseInOut, {0.0320000015f, 0.364499956f, 0.5f, 0.967999995f, 0.999499977f}},
    {Easing::EaseType::QuarticEaseIn, {0.00160000008f, 0.0410062447f, 0.0625f, 0.409600019f, 0.814506233f}},
    {Easing::EaseType::QuarticEaseOut, {0.590399981f, 0.908493757f, 0.9375f, 0.998399973f, 0.999993742f}},
    {Easing::EaseType::QuarticEaseInOut, {0.0128000006f, 0.328049958f, 0.5f, 0.987200022f, 0.999949992f}},
    {Easing::EaseType::QuinticEaseIn, {0.000320000021f, 0.0184528101f, 0.03125f, 0.327680022f, 0.773780882f}},
    {Easing::EaseType::QuinticEaseOut, {0.672320008f, 0.949671566f, 0.96875f, 0.999679983f, 0.999999702f}},
    {Easing::EaseType::QuinticEaseInOut, {0.00512000034f, 0.295244962f, 0.5f, 0.994880021f, 0.999994993f}},
    {Easing::EaseType::SineEaseIn, {0.04894346f, 0.239593983f, 0.292893231f, 0.690983057f, 0.921540856f}},
    {Easing::EaseType::SineEaseOut, {0.309017003f, 0.649448037f, 0.707106769f, 0.95105654f, 0.996917307f}},
    {Easing::EaseType::SineEaseInOut, {0.0954914987f, 0.421782762f, 0.5f, 0.904508531f, 0.993844151f}},
    {Easing::EaseType::CircularEaseIn, {0.0202041268f, 0.106971443f, 0.133974612f, 0.400000036f, 0.687750101f}},
    {Easing::EaseType::CircularEaseOut, {0.599999964f, 0.835164607f, 0.866025388f, 0.979795933f, 0.998749197f}},
    {Easing::EaseType::CircularEaseInOut, {0.041742444f, 0.28205502f, 0.5f, 0.958257556f, 0.997493744f}},
    {Easing::EaseType::ExponentialEaseIn, {0.00390625f, 0.0220970865f, 0.03125f, 0.25000003f, 0.707106709f}},
    {Easing::EaseType::ExponentialEaseOut, {0.75f, 0.955805838f, 0.96875f, 0.99609375f, 0.99861896f}},
    {Easing::EaseType::ExponentialEaseInOut, {0.0078125f, 0.25f, 0.5f, 0.9921875f, 0.999023438f}},
    {Easing::EaseType::ElasticEaseIn, {-0.00316022313f, 0.00515846396f, -0.022097094f, -0.14694652f, 0.369462997f}},
    {Easing::EaseType::ElasticEaseOut, {1.14694583f, 1.04297304f, 1.02209711f, 1.00316024f, 0.998822451f}},
    {Easing::EaseType::ElasticEaseInOut, {0.00743012782f, -0.113497637f, 0.5f, 0.992569864f, 0.999129891f}},
    {Easing::EaseType::BackEaseIn, {-0.109557047f, -0.353334785f, -0.375f, 0.0417718589f, 0.708762228f}},
    {Easing::EaseType::BackEaseOut, {0.958228111f, 1.37685359f, 1.375f, 1.10955703f, 1.00769675f}},
    {Easing::EaseType::BackEaseInOut, {-0.158211306f, 0.22544229f, 0.49999994f, 1.15821123f, 1.01495087f}},
    {Easing::EaseType::BounceEaseIn, {0.0877566338f, 0.299812078f, 0.281249762f, 0.69749999f, 0.981093764f}},
    {Easing::EaseType::BounceEaseOut, {0.30250001f, 0.782687664f, 0.718750238f, 0.912243366f, 0.973000526f}},
    {Easing::EaseType::BounceEaseInOut, {0.136499882f, 0.462187469f, 0.5f, 0.863500118f, 1.0f}},

};

// A few units in the last place of the values involved: enough for the rounding of
// sine and 2^x, far too little for a wrong constant or a double-precision path.
constexpr float kTolerance = 3e-7f;

// Gives the enumerator's number, the same form in which the loops over v report a curve.
std::string NameOf(Ease type) { return std::to_string(static_cast<int32_t>(type)); }
} // namespace

TEST(Easing, CurvesMatchSinglePrecisionReferenceValues) {
    // The loop below tests just the rows it finds, so a row that got lost would go unnoticed
    // without this count.
    ASSERT_EQ(std::size(kReferences), 31u);
    for (const Reference& r : kReferences) {
        for (size_t i = 0; i < std::size(kProgress); ++i) {
            EXPECT_NEAR(Easing::Interpolate(kProgress[i], r.type), r.values[i], kTolerance)
                << "curve " << NameOf(r.type) << " at p = " << kProgress[i];
        }
    }
}

TEST(Easing, NamedFunctionsAgreeWithTheDispatcher) {
    using Fn = float (*)(float);
    // The position in this array has to equal the numeric value of the enumerator, because
    // named[v] is compared with the curve chosen by casting v. A new curve needs its place here,
    // and the loop bounds of 31 have to grow with it.
    const Fn named[] = {
        Easing::Linear, Easing::QuadraticEaseIn, Easing::QuadraticEaseOut, Easing::QuadraticEaseInOut,
        Easing::CubicEaseIn, Easing::CubicEaseOut, Easing::CubicEaseInOut, Easing::QuarticEaseIn,
        Easing::QuarticEaseOut, Easing::QuarticEaseInOut, Easing::QuinticEaseIn, Easing::QuinticEaseOut,
        Easing::QuinticEaseInOut, Easing::SineEaseIn, Easing::SineEaseOut, Easing::SineEaseInOut,
        Easing::CircularEaseIn, Easing::CircularEaseOut, Easing::CircularEaseInOut, Easing::ExponentialEaseIn,
        Easing::ExponentialEaseOut, Easing::ExponentialEaseInOut, Easing::ElasticEaseIn, Easing::ElasticEaseOut,
        Easing::ElasticEaseInOut, Easing::BackEaseIn, Easing::BackEaseOut, Easing::BackEaseInOut,
        Easing::BounceEaseIn, Easing::BounceEaseOut, Easing::BounceEaseInOut,
    };
    for (int v = 0; v < 31; ++v) {
        // Both ends, the switch at 0.5 and points on either side of it, so that different branches
        // of the curves are reached.
        for (float p : {0.0f, 0.1f, 0.3f, 0.5f, 0.65f, 1.0f}) {
            float viaType = Easing::Interpolate(p, static_cast<Ease>(v));
            // Exact equality is intended: both routes must do the same arithmetic, not merely come
            // close.
            EXPECT_EQ(named[v](p), viaType) << "curve " << v << " at p = " << p;
        }
    }
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (int v = 0; v < 31; ++v) {
        // The small tolerance allows for curves whose end values pass through a sine or a power
        // and pick up rounding there.
        EXPECT_NEAR(Easing::Interpolate(0.0f, static_cast<Ease>(v)), 0.0f, 1e-6f) << "curve " << v;
        EXPECT_NEAR(Easing::Interpolate(1.0f, static_cast<Ease>(v)), 1.0f, 1e-6f) << "curve " << v;
    }
    // The exponential formula alone misses the ends: at p = 0 it gives 2^-10, about 0.00098, where
    // 0 is wanted. The ends are therefore special cases that return exact values, hence no
    // tolerance.
    EXPECT_EQ(Easing::ExponentialEaseIn(0.0f), 0.0f);
    EXPECT_EQ(Easing::ExponentialEaseOut(1.0f), 1.0f);
    EXPECT_EQ(Easing::ExponentialEaseInOut(0.0f), 0.0f);
    EXPECT_EQ(Easing::ExponentialEaseInOut(1.0f), 1.0f);
}

TEST(Easing, ValuesOutsideTheEnumerationGiveProgressBack) {
    // 0 is the linear curve, which gives p back by itself; -1 and 31 are the nearest numbers
    // outside the valid range. The progresses -0.5 and 2 show that the fallback does not clamp.
    for (int32_t v : {0, -1, 31, 1000, std::numeric_limits<int32_t>::min()}) {
        for (float p : {-0.5f, 0.3f, 2.0f}) EXPECT_EQ(Easing::Interpolate(p, static_cast<Ease>(v)), p) << v;
    }
}

TEST(Easing, ExponentialCurvesUseExactAndApproximateTests) {
    // The smallest positive float, far below what an approximate comparison can tell from 0.
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        const char* what;
        float (*curve)(float);
        float p;
        float expected;
    };
    // The results reveal the branch taken. At 0.9999995 the formula 1 - 2^(-10p) would give about
    // 0.99902, so getting p back means that it was treated as 1. At 0.999998 the distance from 1
    // is 2e-6, too much for the tolerance, and the formula applies. Near 0 the in-curve gives
    // 2^-10 for a tiny p, while the in-out curve returns p itself.
    const Case cases[] = {
        {"near 1 counts as 1 and comes back unchanged", Easing::ExponentialEaseOut, 0.9999995f, 0.9999995f},
        {"just outside the relative tolerance", Easing::ExponentialEaseOut, 0.999998f, 1.0f - std::exp2(-9.99998f)},
        {"the in-curve tests 0 exactly: a tiny p is not 0", Easing::ExponentialEaseIn, tiny, std::exp2(-10.0f)},
        {"the in-out curve tests 0 approximately", Easing::ExponentialEaseInOut, 4.0f * tiny, 4.0f * tiny},
        {"and 1 approximately", Easing::ExponentialEaseInOut, 0.9999995f, 0.9999995f},
        {"above 8 * the smallest float is no longer 0", Easing::ExponentialEaseInOut, 1e-30f, 0.5f * std::exp2(-10.0f)},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve(c.p), c.expected) << c.what;
}

TEST(Easing, BouncePiecesMeetAtOneAndDipToTheirMinima) {
    struct Case {
        float p;
        float expected;
    };
    // The first three points are the joints where the pieces reach 1. The other three lie halfway
    // between neighbouring joints, where each arc is lowest: 6/11 is the middle of 4/11 and 8/11,
    // 179/220 that of 8/11 and 0.9, and 0.95 that of 0.9 and 1.
    const Case cases[] = {
        {4.0f / 11.0f, 1.0f}, {8.0f / 11.0f, 1.0f}, {0.9f, 1.0f},
        {6.0f / 11.0f, 0.7f}, {179.0f / 220.0f, 0.91f}, {0.95f, 0.973f},
    };
    // Within rounding: the pieces' large coefficients cancel, which costs a few units
    // in the last place, still far from the minima of other bounce shapes.
    for (const Case& c : cases) EXPECT_NEAR(Easing::BounceEaseOut(c.p), c.expected, 4e-6f) << "p = " << c.p;
    // The in-curve mirrors the out-curve, in(p) = 1 - out(1 - p), so the dip to 0.7 at 6/11 turns
    // into a peak of 0.3 at 5/11.
    EXPECT_NEAR(Easing::BounceEaseIn(1.0f - 6.0f / 11.0f), 0.3f, 1e-6f);
}

TEST(Easing, ThresholdsAreStrict) {
    // At exactly 0.5 the in-out curves take their second branch. Most give 0.5 either
    // way; the back curve tells them apart through the rounding of sin(PI): its first
    // branch would give 0.50000006 there, the second gives 0.49999994.
    EXPECT_LT(Easing::BackEaseInOut(0.5f), 0.5f);
    // For these curves both branches meet at 0.5, so the check shows that there is no jump, not
    // which branch ran.
    for (Ease type : {Ease::QuadraticEaseInOut, Ease::CubicEaseInOut, Ease::QuarticEaseInOut, Ease::QuinticEaseInOut,
                      Ease::SineEaseInOut, Ease::CircularEaseInOut, Ease::ExponentialEaseInOut,
                      Ease::ElasticEaseInOut, Ease::BounceEaseInOut}) {
        EXPECT_NEAR(Easing::Interpolate(0.5f, type), 0.5f, 1e-6f) << NameOf(type);
    }
}

TEST(Easing, CurvesAreNotClamped) {
    EXPECT_EQ(Easing::Interpolate(2.0f, Ease::QuadraticEaseIn), 4.0f);
    EXPECT_EQ(Easing::Interpolate(-1.0f, Ease::CubicEaseIn), -1.0f);
    // The circular curves take a square root that is real on a limited range. For the in-curve it
    // is 1 - p^2, which is -3 at p = 2. The out-curve uses (2 - p) * p, still 0 at p = 2, so 3 is
    // needed to make it negative.
    EXPECT_TRUE(std::isnan(Easing::Interpolate(2.0f, Ease::CircularEaseIn)));
    EXPECT_TRUE(std::isnan(Easing::Interpolate(3.0f, Ease::CircularEaseOut)));
    EXPECT_TRUE(std::isnan(Easing::Interpolate(-1.0f, Ease::CircularEaseInOut)));
    // The back curves leave the range 0 to 1 even for a progress inside it: 0.3^3 - 0.3 * sin(0.3
    // * PI) is about -0.216. Callers must not rely on bounded results.
    EXPECT_LT(Easing::BackEaseIn(0.3f), 0.0f);
    EXPECT_GT(Easing::BackEaseOut(0.7f), 1.0f);
}
