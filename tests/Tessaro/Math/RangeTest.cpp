/*
 * Covers the int, float and vector ranges: interpolation, clamping, membership tests and random
 * picks. Get with a time interpolates between the bounds after limiting the time to [0, 1], while
 * Get without an argument takes one draw per component from the shared generator. The picks are
 * compared with the same draws made by hand from the same seed, so the order of the components
 * matters as well as their number. The last two tests turn to the float arithmetic itself, at
 * bounds whose difference overflows and, bit for bit, at ordinary ones.
 */
#include "Tessaro/Math/FloatRange.h"
#include "Tessaro/Math/IntRange.h"
#include "Tessaro/Math/Vector2Range.h"
#include "Tessaro/Math/Vector3Range.h"
#include "Tessaro/Math/Vector3Extensions.h"

#include "DrawRecorder.h"
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

using Platform::Random;
using Platform::Vector2;
using Platform::Vector3;
using namespace Tessaro;

namespace {
// The bounds are stored as given, without ordering them; the reversed cases below rely on that.
FloatRange Floats(float min, float max) {
    FloatRange r;
    r.min = min;
    r.max = max;
    return r;
}
IntRange Ints(int min, int max) {
    IntRange r;
    r.min = min;
    r.max = max;
    return r;
}
// Exact component comparison (the vectors' own == is approximate).
void ExpectSame(Vector3 actual, Vector3 expected, const char* what) {
    // Zero and negative zero compare equal here, while a NaN component fails because it is unequal
    // to everything.
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
}
} // namespace

TEST(Range, NewRangesHaveZeroBounds) {
    EXPECT_EQ(FloatRange().min, 0.0f);
    EXPECT_EQ(IntRange().max, 0);
    ExpectSame(Vector3Range().max, Vector3(0, 0, 0), "vector range");
}

TEST(Range, InterpolationClampsTheTime) {
    struct FloatCase {
        float min, max, time, expected;
    };
    // Times of -1 and 7 act as 0 and 1. With reversed bounds the same formula runs downwards: 4 +
    // (2 - 4) * 0.25 = 3.5.
    const FloatCase floats[] = {
        {2, 4, 0.5f, 3}, {2, 4, -1, 2}, {2, 4, 7, 4}, {4, 2, 0.25f, 3.5f}, {2, 4, 1, 4},
    };
    for (const FloatCase& c : floats)
        EXPECT_FLOAT_EQ(Floats(c.min, c.max).Get(c.time), c.expected) << c.min << ".." << c.max << " at " << c.time;

    struct IntCase {
        int min, max;
        float time;
        int expected;
    };
    // The value is computed as a float and then cut to an int: -10 + 10 * 0.05 is -9.5 and becomes
    // -9. INT_MAX has no exact float and rounds up to 2^31, and converting a float outside the
    // range of int is undefined in C++, so that row needs a limit before the conversion.
    const IntCase ints[] = {
        {0, 10, 0.99f, 9},        // 9.9 truncated, not rounded
        {0, 10, 1.0f, 10},
        {0, 10, 5.0f, 10},
        {-10, 0, 0.05f, -9},      // -9.5 truncated toward zero
        {-10, 0, -3.0f, -10},
        {10, 0, 0.25f, 7},        // 7.5 with the bounds reversed
        {0, INT_MAX, 1.0f, INT_MAX}, // 2^31 as a float: kept inside int
        {INT_MIN, 0, 0.0f, INT_MIN},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(Ints(c.min, c.max).Get(c.time), c.expected) << c.min << ".." << c.max << " at " << c.time;

    Vector3Range v3;
    v3.min = {0, 10, -2};
    v3.max = {1, 20, 2};
    ExpectSame(v3.Get(0.5f), {0.5f, 15, 0}, "vector3 middle");
    ExpectSame(v3.Get(3.0f), v3.max, "vector3 clamped");
    Vector2Range v2;
    v2.min = {1, 1};
    v2.max = {3, -1};
    // One time serves both components: x is 1 + 2 * 0.25 = 1.5 and y is 1 - 2 * 0.25 = 0.5.
    Vector2 mid = v2.Get(0.25f);
    EXPECT_FLOAT_EQ(mid.x, 1.5f);
    EXPECT_FLOAT_EQ(mid.y, 0.5f);
}

TEST(Range, ClampAndRangeTests) {
    struct Case {
        float min, max, val;
        float clamped;
        bool exclusive, inclusive;
    };
    // The reversed rows pin down the order of the comparisons. With min 1 and max 0, the value 0.5
    // is below min and gives 1, while 1 is not below min but is above max and gives 0. No value
    // lies inside such a range, so both membership tests are false.
    const Case cases[] = {
        {0, 1, 0, 0, false, true},
        {0, 1, 1, 1, false, true},
        {0, 1, 0.5f, 0.5f, true, true},
        {0, 1, -2, 0, false, false},
        {0, 1, 3, 1, false, false},
        {1, 0, 0.5f, 1, false, false}, // reversed: below min gives min...
        {1, 0, 1, 0, false, false},    // ...and everything else gives max
        {1, 0, 3, 0, false, false},
    };
    for (const Case& c : cases) {
        FloatRange f = Floats(c.min, c.max);
        EXPECT_EQ(f.Clamp(c.val), c.clamped) << c.val;
        // The pointer form of Clamp writes its result back, so it works on a copy and leaves the
        // table row alone.
        float inPlace = c.val;
        f.Clamp(&inPlace);
        EXPECT_EQ(inPlace, c.clamped) << c.val;
        EXPECT_EQ(f.IsInRangeExclusive(c.val), c.exclusive) << c.val;
        EXPECT_EQ(f.IsInRangeInclusive(c.val), c.inclusive) << c.val;

        IntRange i = Ints(static_cast<int>(c.min), static_cast<int>(c.max));
        int whole = static_cast<int>(c.val);
        // A fractional value such as 0.5 would be cut to 0 and no longer match its row, so the
        // integer checks skip it. The bounds are whole numbers in each row and lose nothing in the
        // cast.
        if (static_cast<float>(whole) != c.val) continue;
        EXPECT_EQ(i.Clamp(whole), static_cast<int>(c.clamped)) << whole;
        i.Clamp(&whole);
        EXPECT_EQ(whole, static_cast<int>(c.clamped));
        // The value is cast again from the row because the clamp in place has already changed the
        // local copy.
        EXPECT_EQ(i.IsInRangeExclusive(static_cast<int>(c.val)), c.exclusive) << c.val;
        EXPECT_EQ(i.IsInRangeInclusive(static_cast<int>(c.val)), c.inclusive) << c.val;
    }
    Floats(0, 1).Clamp(static_cast<float*>(nullptr)); // a null target is left alone
    // Whole-number literals clamp as values, not as a null pointer.
    EXPECT_EQ(Floats(1, 2).Clamp(0), 1.0f);
    EXPECT_EQ(Floats(-1, 1).Clamp(0), 0.0f);
    EXPECT_EQ(Floats(1, 2).Clamp(5L), 2.0f);
}

TEST(Range, VectorRangesTestEveryComponent) {
    Vector2Range v2;
    v2.min = {0, 0};
    v2.max = {1, 1};
    EXPECT_FALSE(v2.IsInRangeExclusive({0.5f, 1})) << "y on the bound";
    EXPECT_TRUE(v2.IsInRangeInclusive({0.5f, 1}));
    EXPECT_FALSE(v2.IsInRangeInclusive({0.5f, 1.5f}));
    EXPECT_TRUE(v2.IsInRangeExclusive({0.5f, 0.5f}));
    // Each component is clamped on its own: x rises from -1 to 0 and y falls from 2 to 1.
    Vector2 c2 = v2.Clamp({-1, 2});
    EXPECT_EQ(c2.x, 0.0f);
    EXPECT_EQ(c2.y, 1.0f);

    Vector3Range v3;
    v3.min = {0, 0, 0};
    v3.max = {1, 1, 1};
    ExpectSame(v3.Clamp({2, -1, 0.5f}), {1, 0, 0.5f}, "clamp");
    Vector3 inPlace{2, -1, 0.5f};
    v3.Clamp(&inPlace);
    ExpectSame(inPlace, {1, 0, 0.5f}, "clamp in place");
    // Here z lies exactly on the lower bound, which decides between the exclusive and the
    // inclusive test.
    EXPECT_FALSE(v3.IsInRangeExclusive({0.5f, 0.5f, 0}));
    EXPECT_TRUE(v3.IsInRangeInclusive({0.5f, 0.5f, 0}));
    EXPECT_FALSE(v3.IsInRangeInclusive({0.5f, 0.5f, 1.01f}));
}

TEST(Range, RandomPicksMakeTheirDrawsInOrder) {
    uint64_t draws = 0;

    FloatRange f = Floats(-2, 5);
    float expectedFloat = TessaroTest::Recorded([] { return Random::Range(-2.0f, 5.0f); }, draws);
    EXPECT_EQ(f.Get(), expectedFloat);
    EXPECT_EQ(Random::DrawCount(), draws);
    EXPECT_EQ(draws, 1u);

    IntRange i = Ints(3, 9);
    // Integer literals select the integer form of Range, whose upper bound 9 is excluded.
    int expectedInt = TessaroTest::Recorded([] { return Random::Range(3, 9); }, draws);
    EXPECT_EQ(i.Get(), expectedInt);
    EXPECT_EQ(Random::DrawCount(), 1u);

    // Distinct bounds per component, so drawing in another order would give other values.
    Vector2Range v2;
    v2.min = {0, 100};
    v2.max = {1, 200};
    Vector2 expected2 = TessaroTest::Recorded(
        [] {
            // Named locals fix the order of the draws. C++ leaves the evaluation order of
            // constructor arguments in parentheses open, so drawing inside Vector2(...) could take
            // y first.
            float x = Random::Range(0.0f, 1.0f);
            float y = Random::Range(100.0f, 200.0f);
            return Vector2(x, y);
        },
        draws);
    // Get is called once and its result kept, since a second call would draw again.
    Vector2 got2 = v2.Get();
    EXPECT_EQ(got2.x, expected2.x);
    EXPECT_EQ(got2.y, expected2.y);
    EXPECT_EQ(Random::DrawCount(), 2u);

    Vector3Range v3;
    v3.min = {0, 100, -50};
    v3.max = {1, 200, -40};
    Vector3 expected3 = TessaroTest::Recorded(
        [] {
            float x = Random::Range(0.0f, 1.0f);
            float y = Random::Range(100.0f, 200.0f);
            float z = Random::Range(-50.0f, -40.0f);
            return Vector3(x, y, z);
        },
        draws);
    ExpectSame(v3.Get(), expected3, "x, then y, then z");
    EXPECT_EQ(Random::DrawCount(), 3u);
}

TEST(Range, IntegerPicksNeverReachTheUpperBound) {
    Random::InitState(5);
    IntRange r = Ints(0, 10);
    std::vector<int> seen(10, 0);
    for (int n = 0; n < 2000; ++n) {
        int v = r.Get();
        // These two checks end the test before a value outside 0 to 9 could be used as an index
        // below.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++seen[static_cast<size_t>(v)];
    }
    // With 2000 draws, about 200 fall on each value, and the fixed seed makes the outcome
    // repeatable.
    for (int v = 0; v < 10; ++v) EXPECT_GT(seen[static_cast<size_t>(v)], 0) << v;
}

// Bounds far enough apart that max - min overflows a float must still give
// finite values inside the range, with one draw per component as usual.
TEST(Range, ExtremeBoundsStayFiniteAndInside) {
    Random::InitState(11);
    const float big = FLT_MAX;
    FloatRange wide = Floats(-big, big);
    FloatRange reversed = Floats(big, -big);
    Vector3Range v3;
    // The y bounds stay ordinary, so one vector mixes components that overflow with one that does
    // not.
    v3.min = {-big, 0, -big};
    v3.max = {big, 1, big};
    for (int n = 0; n < 500; ++n) {
        // Read anew in each round, because the vector pick further down adds its own draws after
        // the count has been checked.
        uint64_t before = Random::DrawCount();
        float a = wide.Get();
        float b = reversed.Get();
        ASSERT_EQ(Random::DrawCount(), before + 2);
        ASSERT_TRUE(std::isfinite(a) && std::isfinite(b)) << a << " " << b;
        ASSERT_TRUE(a >= -big && a <= big);
        ASSERT_TRUE(b >= -big && b <= big);
        Vector3 v = v3.Get();
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.z)) << v.x << " " << v.z;
    }

    // The ends of the unit draw land exactly on the bounds.
    struct End {
        float min, max, t, expected;
    };
    // The time 0 stands for min even when min is the larger bound, so the reversed range starts at
    // big. Halfway between -big and big the two halves cancel to 0.
    const End ends[] = {
        {-big, big, 0, -big}, {-big, big, 1, big}, {big, -big, 0, big}, {big, -big, 1, -big}, {-big, big, 0.5f, 0},
    };
    for (const End& e : ends) EXPECT_EQ(Random::Between(e.min, e.max, e.t), e.expected) << e.min << " at " << e.t;
    // An infinite jitter would turn 0 * jitter into NaN.
    ExpectSame(Vector3Extensions::JitterVector({0, 0, 0}, big, big, big), {0, 0, 0}, "jitter of the origin");
}

// Ordinary bounds keep the values they always had: min + (max - min) * t, bit for bit.
TEST(Range, OrdinaryBoundsKeepTheirDrawsBitForBit) {
    struct Bounds {
        float min, max;
    };
    // Includes reversed bounds, a range of only negative and positive zero, very small and very
    // large magnitudes, and 0 to FLT_MAX, whose difference is still finite.
    const Bounds bounds[] = {{0, 1}, {-2, 5}, {5, -2}, {-0.0f, 0.0f}, {1e-30f, 3e-30f}, {-1e30f, 1e30f}, {100, 100.5f}, {0, FLT_MAX}};
    for (const Bounds& b : bounds) {
        Random::InitState(77);
        std::vector<float> t;
        // The unit draws are noted first; after reseeding, each Range call takes the same one in
        // turn.
        for (int n = 0; n < 200; ++n) t.push_back(Random::Value());
        Random::InitState(77);
        for (float unit : t) {
            // At the very end of the range the bound itself is used, since adding the rounded
            // difference to min need not give max exactly.
            float old = unit >= 1.0f ? b.max : b.min + (b.max - b.min) * unit;
            float now = Random::Range(b.min, b.max);
            // Comparing the bit patterns also tells -0.0 from 0.0, which == treats as equal.
            ASSERT_EQ(std::bit_cast<uint32_t>(now), std::bit_cast<uint32_t>(old)) << b.min << ".." << b.max << " t " << unit;
        }
    }
}
