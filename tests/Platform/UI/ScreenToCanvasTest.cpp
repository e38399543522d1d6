/*
 * Pins down how screen pixels turn into a rectangle's local units, on overlay canvases and on
 * canvases seen through a camera. One table of points serves both kinds, because a canvas that
 * fills its camera's view must give the same answer for the same pixel. Later tests move, turn and
 * squash a single element, and check that a failed conversion returns false and writes the origin.
 * The numbers rest on a 1000 x 2000 screen and a canvas scale of 2.
 */
#include "UITestSupport.h"

#include "Platform/UI/ScreenToCanvas.h"

using namespace Platform;

namespace {

void ExpectNear(Vector2 got, Vector2 want, float tolerance = 1e-2f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// Screen points and where they land on a 1000 x 2000 screen's canvas at two pixels
// per unit, relative to the canvas centre.
struct PointCase {
    Vector2 screen;
    Vector2 local;
};
// Each local value is (screen - centre) / 2: for {123, 1456} that is (123 - 500) / 2 = -188.5 and
// (1456 - 1000) / 2 = 228.
const PointCase kCanvasPoints[] = {
    {{500, 1000}, {0, 0}}, {{0, 0}, {-250, -500}}, {{1000, 2000}, {250, 500}}, {{123, 1456}, {-188.5f, 228}},
    // Off the screen still converts: the plane goes on.
    {{-100, 2100}, {-300, 550}},
};

// At scale 1 pixels and units would be equal, and a missing division by the scale would go
// unnoticed.
Canvas& ScaledCanvas(Canvas::RenderMode mode) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas", mode);
    canvas.GetComponent<CanvasScaler>()->scaleFactor = 2.0f;
    return canvas;
}

Camera& MakeCamera(Vector3 position, Vector3 euler) {
    GameObject& object = GameObject::Create("Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
}

} // namespace

TEST_F(UITest, ScreenPointToCanvasPointOnAnOverlay) {
    Canvas& canvas = ScaledCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
    const RectTransform& rect = *canvas.GetComponent<RectTransform>();
    for (const PointCase& c : kCanvasPoints) {
        // No expected point is (-1, -1), so a call that returned true without writing its result
        // would fail.
        Vector2 local{-1, -1};
        EXPECT_TRUE(ScreenPointToLocalPointInRectangle(rect, c.screen, {}, local));
        ExpectNear(local, c.local);
    }
}

TEST_F(UITest, ScreenPointToCanvasPointThroughACamera) {
    // Wherever the camera stands and looks, its canvas fills its view, so screen
    // points land where they would on an overlay.
    const Vector3 poses[][2] = {{{0, 0, 0}, {0, 0, 0}}, {{5, -3, 20}, {10, 30, 0}}, {{0, 10, -5}, {45, 0, 15}}};
    for (const auto& pose : poses) {
        // Each pose starts from a fresh engine, so the camera and canvas of the pose before play
        // no part.
        Engine::Reset();
        Screen::SetSize(1000, 2000);
        Camera& camera = MakeCamera(pose[0], pose[1]);
        Canvas& canvas = ScaledCanvas(Canvas::RenderMode::ScreenSpaceCamera);
        canvas.worldCamera = camera;
        canvas.planeDistance = 10.0f;
        const RectTransform& rect = *canvas.GetComponent<RectTransform>();
        for (const PointCase& c : kCanvasPoints) {
            Vector2 local;
            EXPECT_TRUE(ScreenPointToLocalPointInRectangle(rect, c.screen, camera, local));
            ExpectNear(local, c.local);
            EXPECT_TRUE(RectangleContainsScreenPoint(rect, {500, 1000}, camera));
        }
        // And an element's pixels agree with the point conversion.
        RectTransform& box = UIFactory::CreateElement("Box", canvas);
        box.SetAnchoredPosition({100, -200});
        // Two pixels per unit from the screen centre: 500 + 100 * 2 = 700 and 1000 - 200 * 2 =
        // 600.
        ExpectNear(UI::ScreenCenter(box), {700, 600});
    }
}

TEST_F(UITest, ScreenPointToElementPointFollowsItsPlacementScaleAndRotation) {
    Canvas& canvas = ScaledCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
    RectTransform& box = UIFactory::CreateElement("Box", canvas);
    box.SetAnchors({0, 0}, {0, 0});
    box.SetAnchoredPosition({100, 200}); // pivot at pixel (200, 400)
    Vector2 local;
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(box, {300, 500}, {}, local));
    // The point is 100 pixels right of and above the pivot, which is 50 units each way.
    ExpectNear(local, {50, 50});

    box.GetTransform().SetLocalEulerAngles({0, 0, 90}); // its x axis now points up the screen
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(box, {200, 420}, {}, local));
    // 20 pixels straight up are 10 units, all of them along the turned x axis.
    ExpectNear(local, {10, 0});

    box.GetTransform().SetLocalEulerAngles({0, 60, 0}); // tilted away: x shrinks by cos 60
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(box, {210, 400}, {}, local));
    // 10 pixels are 5 canvas units, and 5 / cos 60 = 10 units along the tilted x axis.
    ExpectNear(local, {10, 0});
}

TEST_F(UITest, FailedConversionGivesFalseAndTheOrigin) {
    Canvas& canvas = ScaledCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
    RectTransform& box = UIFactory::CreateElement("Box", canvas);

    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 scale;
    };
    // Edge-on, the plane runs along the line of sight and has no single crossing point; with x
    // scaled to 0, no x can be recovered from a position.
    const Case cases[] = {{"seen edge-on", {0, 90, 0}, {1, 1, 1}}, {"squashed to a line", {0, 0, 0}, {0, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.GetTransform().SetLocalEulerAngles(c.euler);
        box.GetTransform().SetLocalScale(c.scale);
        // Starting from (7, 7) shows that a failure writes the origin and does not just leave the
        // argument alone.
        Vector2 local{7, 7};
        EXPECT_FALSE(ScreenPointToLocalPointInRectangle(box, {500, 1000}, {}, local));
        EXPECT_EQ(local, Vector2(0, 0));
        // The origin written on failure could pass for a point inside the box, so containment has
        // to go by the failed conversion.
        EXPECT_FALSE(RectangleContainsScreenPoint(box, {500, 1000}, {}));
    }

    // A canvas plane behind its camera cannot be pointed at.
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    Canvas& behind = ScaledCanvas(Canvas::RenderMode::ScreenSpaceCamera);
    behind.worldCamera = camera;
    behind.planeDistance = -10.0f;
    Vector2 local{7, 7};
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*behind.GetComponent<RectTransform>(), {500, 1000}, camera, local));
    EXPECT_EQ(local, Vector2(0, 0));
}

// The render mode stays ScreenSpaceCamera throughout; what IsOverlay answers changes with the
// camera reference, and it changes as soon as the camera is destroyed, before any step.
TEST_F(UITest, CameraCanvasWithoutItsCameraActsAsAnOverlay) {
    Canvas& canvas = ScaledCanvas(Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(canvas.IsOverlay());
    Camera& camera = MakeCamera({0, 0, -50}, {0, 0, 0});
    canvas.worldCamera = camera;
    EXPECT_FALSE(canvas.IsOverlay());
    Engine::Destroy(camera.GetGameObject());
    EXPECT_TRUE(canvas.IsOverlay());
    Frame();
    // An overlay's world units are pixels, so the canvas centre stands at half the screen size.
    EXPECT_EQ(canvas.GetTransform().Position(), Vector3(500, 1000, 0));
}

TEST_F(UITest, CanvasPointBackToWorldLandsOnThePointerPixel) {
    // What a pointer-following marker does: screen -> canvas point -> world position.
    Canvas& canvas = ScaledCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
    Frame();
    const Vector2 pointer{123, 456};
    Vector2 local;
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*canvas.GetComponent<RectTransform>(), pointer, canvas.EventCamera(), local));
    // Local (-188.5, -272) times 2, added to the centre (500, 1000), gives back (123, 456).
    Vector3 world = canvas.GetTransform().TransformPoint({local.x, local.y, 0});
    EXPECT_NEAR(world.x, pointer.x, 1e-3f);
    EXPECT_NEAR(world.y, pointer.y, 1e-3f);
}
