/*
 * These tests cover small geometry and arithmetic helpers: directions and look rotations, points
 * on a circle, turning vectors into and out of a frame, random jitter, and handling of NaN and
 * zero divisors. Results that pass through roots or trigonometry are compared within a tolerance,
 * the others exactly. The jitter test replays the shared generator from one seed, so the number
 * and order of draws matter as well as the values. Generator and engine are global state, which
 * the tests using them seed or reset first.
 */
#include "Tessaro/Math/MathExtensions.h"
#include "Tessaro/Math/MathUtils.h"
#include "Tessaro/Math/Vector3Extensions.h"

#include "DrawRecorder.h"
#include "Platform/Core/Random.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using Platform::Quaternion;
using Platform::Random;
using Platform::Vector3;
using namespace Tessaro;

namespace {
// Compares by component, so a failure names the axis, and adds the case's label to the message.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
} // namespace

TEST(MathUtils, DirectionIsNormalisedAndCanBeFlattened) {
    struct Case {
        const char* what;
        Vector3 target, start;
        bool flatY;
        Vector3 expected;
    };
    // Flattening drops y before the vector is normalised, so (3, 4, 0) becomes (1, 0, 0) with full
    // length and not (0.6, 0, 0). Vectors too short to have a dependable direction give zero
    // instead of a division by nearly nothing.
    const Case cases[] = {
        {"3-4-5", {3, 4, 0}, {0, 0, 0}, false, {0.6f, 0.8f, 0}},
        {"flattened", {3, 4, 0}, {0, 0, 0}, true, {1, 0, 0}},
        {"from start to target", {1, 1, 1}, {1, 1, 3}, false, {0, 0, -1}},
        {"equal points", {2, 2, 2}, {2, 2, 2}, false, {0, 0, 0}},
        {"only y differs, flattened", {0, 5, 0}, {0, -1, 0}, true, {0, 0, 0}},
        {"shorter than the threshold", {0.000005f, 0, 0}, {0, 0, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) ExpectNear(MathUtils::GetDirection(c.target, c.start, c.flatY), c.expected, 1e-6f, c.what);
}

TEST(MathUtils, LookAtFacesTheDirection) {
    // The height difference of 3 is ignored because of the last argument, which leaves the
    // diagonal (1, 0, 1).
    Quaternion q = MathUtils::LookAt({5, 3, 5}, {0, 0, 0}, true);
    ExpectNear(q * Vector3::Forward(), Vector3(1, 0, 1).Normalized(), 1e-5f, "forward along the flattened direction");
    ExpectNear(q * Vector3::Up(), Vector3::Up(), 1e-5f, "world up kept");
    EXPECT_TRUE(MathUtils::LookAt({1, 1, 1}, {1, 1, 1}, false) == Quaternion::Identity()) << "no direction";
}

TEST(MathUtils, CircularPositions) {
    // The points lie at distance 2 from the centre. At -45 degrees both coordinates have the size
    // 2 * cos(45°) = sqrt(2), and each further point is 90 degrees lower.
    const float r2 = std::sqrt(2.0f);
    std::vector<Vector3> four = MathUtils::GetCircularPositions({0, 0, 0}, 4, 1.0f, 1);
    const Vector3 expected[] = {{r2, 0, -r2}, {-r2, 0, -r2}, {-r2, 0, r2}, {r2, 0, r2}};
    ASSERT_EQ(four.size(), 4u);
    for (size_t i = 0; i < 4; ++i) ExpectNear(four[i], expected[i], 1e-4f, "four points, first at -45 degrees");

    Vector3 centre{10, 2, -3};
    std::vector<Vector3> six = MathUtils::GetCircularPositions(centre, 3, 0.5f, 2);
    ASSERT_EQ(six.size(), 6u);
    for (size_t i = 0; i < six.size(); ++i) {
        Vector3 offset = six[i] - centre;
        EXPECT_NEAR(offset.y, 0.0f, 1e-6f);
        EXPECT_NEAR(offset.Magnitude(), 2.0f, 1e-4f) << "distance 4 * radius";
        // The same rule for 3 * 2 = 6 points: start at -45 degrees and go down by 60 for each
        // index, so point 1 is at -105 degrees.
        float theta = -3.14159265f / 4.0f - static_cast<float>(i) * 2.0f * 3.14159265f / 6.0f;
        ExpectNear(offset, Vector3(std::cos(theta), 0, std::sin(theta)) * 2.0f, 1e-4f, "angle of point i");
    }

    // If the sign were carried through, point 0 would land opposite, at the place of point 2.
    // Comparing index by index rules that out.
    std::vector<Vector3> negative = MathUtils::GetCircularPositions({0, 0, 0}, 4, -1.0f, 1);
    ASSERT_EQ(negative.size(), 4u);
    for (size_t i = 0; i < 4; ++i) ExpectNear(negative[i], expected[i], 1e-4f, "a negative radius lands on the same points");

    for (Vector3 p : MathUtils::GetCircularPositions(centre, 5, 0.0f, 1)) ExpectNear(p, centre, 0.0f, "radius 0");

    struct Empty {
        int amount, step;
    };
    for (Empty e : {Empty{0, 3}, Empty{3, 0}, Empty{-2, 2}, Empty{2, -2}})
        EXPECT_TRUE(MathUtils::GetCircularPositions(centre, e.amount, 1.0f, e.step).empty()) << e.amount << " * " << e.step;
    // Here -2 * -3 = 6 is a valid count, although each factor alone is negative.
    EXPECT_EQ(MathUtils::GetCircularPositions(centre, -2, 1.0f, -3).size(), 6u) << "the product counts, not its factors";
    // 2 * INT_MAX does not fit an int. Wrapped around it would be -2 and look like an empty
    // request, so an exception is expected instead.
    EXPECT_THROW(MathUtils::GetCircularPositions(centre, INT_MAX, 1.0f, 2), std::length_error);
}

TEST(Vector3Extensions, RotatingIntoAndOutOfAFrame) {
    // A quarter turn about y carries forward, +z, to +x.
    Quaternion turn = Quaternion::Euler(0, 90, 0);
    ExpectNear(Vector3Extensions::LocalToWorld({0, 0, 1}, turn), {1, 0, 0}, 1e-5f, "forward of a frame turned right");
    ExpectNear(Vector3Extensions::WorldToLocal({1, 0, 0}, turn), {0, 0, 1}, 1e-5f, "and back");
    Vector3 v{1, 2, 3};
    Quaternion any = Quaternion::Euler(30, -70, 15);
    ExpectNear(Vector3Extensions::WorldToLocal(Vector3Extensions::LocalToWorld(v, any), any), v, 1e-5f, "round trip");
    EXPECT_NEAR(Vector3Extensions::LocalToWorld(v, any).Magnitude(), v.Magnitude(), 1e-5f) << "no scale";
}

TEST(Vector3Extensions, RotatingByATransformUsesItsWorldRotationOnly) {
    using namespace Platform;
    Engine::Reset();
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // Parent scale and child position are here to be ignored. The vector keeps length 1 below,
    // where applying the full transform would stretch it by 3 and shift it.
    parent.GetTransform().SetLocalScale({3, 3, 3});
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    child.GetTransform().SetLocalPosition({5, 5, 5});
    Ref<Transform> frame(child.GetTransform());

    // The world rotation joins the parent's 90 degrees with the child's own 90, so forward ends up
    // pointing backward.
    ExpectNear(Vector3Extensions::LocalToWorld({0, 0, 1}, frame), {0, 0, -1}, 1e-5f, "two quarter turns");
    ExpectNear(Vector3Extensions::WorldToLocal({0, 0, -1}, frame), {0, 0, 1}, 1e-5f, "and back");

    // The reference was taken while the child existed and now refers to a destroyed object; it has
    // to fail in the same way as a reference that was never set.
    Engine::Destroy(child);
    EXPECT_THROW(Vector3Extensions::LocalToWorld({0, 0, 1}, frame), MissingReferenceError);
    EXPECT_THROW(Vector3Extensions::WorldToLocal({0, 0, 1}, Ref<Transform>()), MissingReferenceError);
    Engine::Reset();
}

TEST(Vector3Extensions, JitterDrawsThreeFactorsInOrder) {
    uint64_t draws = 0;
    Vector3 factors = TessaroTest::Recorded(
        [] {
            // Separate statements fix the order x, y, z. Written as arguments of one call the
            // draws could happen in any order, since C++ leaves that open.
            float rx = Random::Range(-0.5f, 0.5f);
            float ry = Random::Range(-0.25f, 0.25f);
            float rz = Random::Range(-0.1f, 0.1f);
            return Vector3(rx, ry, rz);
        },
        draws);
    Vector3 jittered = Vector3Extensions::JitterVector({2, 4, -1}, 0.5f, 0.25f, 0.1f);
    // Recorded seeded the generator again after its own draws, so this counts just the three made
    // by JitterVector.
    EXPECT_EQ(Random::DrawCount(), 3u);
    // Jitter is relative to the component: it adds the component times its factor, so 4 with a
    // limit of 0.25 stays between 3 and 5. Exact comparison works because the same operations are
    // repeated here.
    EXPECT_EQ(jittered.x, 2 + 2 * factors.x);
    EXPECT_EQ(jittered.y, 4 + 4 * factors.y);
    EXPECT_EQ(jittered.z, -1 + -1 * factors.z);

    Random::InitState(9);
    for (int n = 0; n < 200; ++n) {
        // With factors up to 0.5 either way, 2 stays within 1 to 3 and -1 within -1.5 to -0.5.
        Vector3 j = Vector3Extensions::JitterVector({2, 0, -1}, 0.5f, 0.5f, 0.5f);
        ASSERT_GE(j.x, 1.0f);
        ASSERT_LE(j.x, 3.0f);
        ASSERT_EQ(j.y, 0.0f) << "a zero component stays zero";
        ASSERT_GE(j.z, -1.5f);
        ASSERT_LE(j.z, -0.5f);
    }

    Random::InitState(9);
    Vector3 same = Vector3Extensions::JitterVector({2, 3, 4});
    // A fixed number of draws keeps the sequence seen by later users of the generator independent
    // of the jitter amounts.
    EXPECT_EQ(Random::DrawCount(), 3u) << "draws are made also for zero jitter";
    EXPECT_EQ(same.x, 2.0f);
    EXPECT_EQ(same.y, 3.0f);
    EXPECT_EQ(same.z, 4.0f);
}

TEST(Vector3Extensions, NaNComponentsBecomeZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN of either sign is replaced, while infinities pass through unchanged.
    Vector3 safe = Vector3Extensions::GetNaNSafeVector3({nan, inf, 1});
    EXPECT_EQ(safe.x, 0.0f);
    EXPECT_EQ(safe.y, inf);
    EXPECT_EQ(safe.z, 1.0f);
    Vector3 other = Vector3Extensions::GetNaNSafeVector3({-inf, -nan, nan});
    EXPECT_EQ(other.x, -inf);
    EXPECT_EQ(other.y, 0.0f);
    EXPECT_EQ(other.z, 0.0f);
}

TEST(MathExtensions, SafeDivide) {
    EXPECT_EQ(MathExtensions::SafeDivide(1.0f, 0.0f), 0.0f);
    // Negative zero compares equal to zero, so it takes the fallback and does not produce minus
    // infinity.
    EXPECT_EQ(MathExtensions::SafeDivide(1.0f, -0.0f, 5.0f), 5.0f);
    EXPECT_EQ(MathExtensions::SafeDivide(3.0f, 2.0f, 5.0f), 1.5f);
    // The fallback is tied to the divisor; a NaN dividend is passed on.
    EXPECT_TRUE(std::isnan(MathExtensions::SafeDivide(std::nanf(""), 2.0f)));

    struct Case {
        int a, b, fallback, expected;
    };
    // Integer division cuts towards zero, so -7 / 2 is -3 and not -4. INT_MIN / -1 would be
    // 2147483648, one more than INT_MAX, and is undefined behaviour if it is actually carried out.
    const Case cases[] = {
        {7, 2, 0, 3}, {-7, 2, 0, -3}, {7, -2, 0, -3}, {7, 0, -1, -1}, {0, 0, 0, 0},
        {INT_MIN, -1, 0, INT_MAX}, // the one quotient an int cannot hold saturates
        {INT_MIN, 1, 0, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathExtensions::SafeDivide(c.a, c.b, c.fallback), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(MathExtensions::SafeDivide(9, 0), 0) << "default fallback";
}
