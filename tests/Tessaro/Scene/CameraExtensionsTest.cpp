/*
 * Checks the conversion of a screen point to the world point where the camera's ray through it
 * meets a plane, given either as a z depth or as a normal and a point. The tests use the screen
 * centre, so the ray follows the camera's view direction and the results can be worked out by
 * hand.
 */
#include "Tessaro/Scene/CameraExtensions.h"

#include "Platform/Input/Screen.h"
#include "Platform/Scene/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::CameraExtensions;

namespace {

class CameraHelpers : public EngineTest {
protected:
    Camera& MakeCamera(Vector3 position, Vector3 euler) {
        GameObject& go = GameObject::Create("cam");
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
    static Vector3 Center() { return {static_cast<float>(Screen::Width()) / 2.0f, static_cast<float>(Screen::Height()) / 2.0f, 0.0f}; }
};

// Compares by distance with a small tolerance, since rotated directions carry rounding errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_LT(Vector3::Distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

} // namespace

TEST_F(CameraHelpers, PointOnTheForwardFacingPlaneAtZ) {
    struct Case {
        const char* name;
        Vector3 cameraPosition;
        Vector3 cameraEuler;
        float z;
        Vector3 expected;
    };
    // From z = -10 the ray travels 15 units to z = 5, keeping x and y. In the second case the
    // plane lies behind the camera, and the line is followed backwards to it.
    const Case cases[] = {
        {"in front", {1, 2, -10}, {0, 0, 0}, 5.0f, {1, 2, 5}},
        {"behind the camera", {0, 0, 0}, {0, 0, 0}, -5.0f, {0, 0, -5}},
        {"ray parallel to the plane gives the ray origin", {3, 1, 4}, {0, 90, 0}, 0.0f, {3, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& cam = MakeCamera(c.cameraPosition, c.cameraEuler);
        ExpectNear(CameraExtensions::GetWorldPositionOnPlane(cam, Center(), c.z), c.expected);
    }
}

TEST_F(CameraHelpers, PointOnAnyPlaneWithItsNormalNormalised) {
    // From y = 10 the ray drops 9 units to the floor; the plane point's own x and z, 7 and -7,
    // have no influence.
    Camera& down = MakeCamera({2, 10, 3}, {90, 0, 0}); // looking straight down
    // A long normal is normalised: the floor at y = 1.
    ExpectNear(CameraExtensions::GetWorldPositionOnPlane(down, Center(), {0, 5, 0}, {7, 1, -7}), {2, 1, 3});
    // A normal too short to use makes every ray parallel: the ray origin.
    ExpectNear(CameraExtensions::GetWorldPositionOnPlane(down, Center(), {0, 1e-6f, 0}, {0, 1, 0}), {2, 10, 3});
}
