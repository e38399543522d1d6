/*
 * Checks the rotation conventions: the sense of each turn, the order of Euler angles, the way back
 * from a quaternion to angles, and facing a direction. Rotations are mostly judged by where they
 * send known vectors, within a small tolerance.
 */
#include "Platform/Math/Quaternion.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Quaternion, EulerTurnsAboutEachAxisLeftHanded) {
    struct Case { Vector3 euler; Vector3 in; Vector3 out; };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
    };
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(Quaternion, EulerOrderIsZThenXThenY) {
    // Z first: right -> up; then X (90): up -> forward; then Y (90): forward -> right.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::Right(), Vector3::Right());
    // In a quaternion product the rightmost factor acts first, so this turns about z, then x, then
    // y. Euler takes the same angles as x, y, z.
    Quaternion manual = Quaternion::AngleAxis(30, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right()) *
                        Quaternion::AngleAxis(10, Vector3::Forward());
    EXPECT_TRUE(Quaternion::Euler(20, 30, 10) == manual);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // At an x angle of 90 the y and z turns share one axis and many angle triples give the same
    // rotation, so rotations are compared, not angles.
    const Vector3 angles[] = {{10, 20, 30}, {350, 5, 181}, {0, 270, 0}, {45, 0, 0}, {89, 10, 0}, {90, 30, 0}};
    for (Vector3 a : angles) {
        Quaternion q = Quaternion::Euler(a);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        EXPECT_TRUE(q == back) << a.x << "," << a.y << "," << a.z;
        Vector3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Angles are reported from 0 up to but not including 360, so a turn of -10 reads as
            // 350.
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(Quaternion, LookRotationFacesForwardWithUpHint) {
    Quaternion q = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(q * Vector3::Forward(), {1, 0, 0});
    ExpectNear(q * Vector3::Up(), {0, 1, 0});
    // Looking straight up still yields a valid rotation.
    Quaternion up = Quaternion::LookRotation(Vector3::Up());
    // Forward is parallel to the default up hint here, so the hint cannot fix the roll and only
    // the forward direction is checked.
    ExpectNear(up * Vector3::Forward(), Vector3::Up());
}

TEST(Vector3, EqualityIsNearness) {
    // A gap of about 0.000001 counts as equal and one of 0.001 does not.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
    EXPECT_TRUE(Vector2(0, 0) == Vector2(0.000005f, 0));
}
