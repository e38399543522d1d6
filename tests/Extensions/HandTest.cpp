/*
 * Queues pointer events, steps one frame and checks where the hand stands and which of its two
 * images is enabled. Most tests share the fixture's overlay canvas, where the hand follows the
 * pointer only while held, follows it always, or is pinned by PointAt. One test builds a camera
 * canvas of its own instead. Queued events have no effect until the next Frame, while PointAt and
 * StopPointing act at once.
 */
#include "Extensions/Hand.h"

#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"
#include "Platform/UI/UI.h"
#include "Platform/UI/UIFactory.h"
#include "Tessaro/Scene/ComponentExtensions.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class HandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        UI::Install();
        Screen::SetSize(1000, 2000);
        canvas = &UIFactory::CreateCanvas("Canvas");
        // The factor of 2 keeps canvas units and screen pixels apart, so a hand that took pointer
        // pixels for canvas units would land in the wrong place.
        Tessaro::ComponentExtensions::AddIfNotExists<CanvasScaler>(*canvas).scaleFactor = 2.0f;
        // The hand sits in an offset panel: it must still land under the pointer.
        RectTransform& panel = UIFactory::CreateElement("Panel", *canvas);
        panel.SetAnchoredPosition({120, -80});
        RectTransform& handRect = UIFactory::CreateElement("Hand", panel);
        pressed = &UIFactory::CreateImage("Pressed", handRect);
        released = &UIFactory::CreateImage("Released", handRect);
        pressed->SetEnabled(false);
        hand = &handRect.GetGameObject().AddComponent<Hand>();
        // The order matters: the first image shows while the button is down, the second while it
        // is up.
        hand->handSpriteRenderers = {*pressed, *released};
        UI::UpdateLayouts();
        // Read after the layout pass, so that start is the laid-out position and a later layout is
        // not mistaken for a move.
        start = hand->GetTransform().Position();
    }
    void TearDown() override { Engine::Reset(); }

    static void Frame() { Engine::Step(1.0f / 60.0f); }
    Vector3 HandAt() const { return hand->GetTransform().Position(); }
    // Compares x and y only, to a hundredth of a pixel; depth plays no part on the overlay canvas.
    static void ExpectAt(Vector3 got, Vector2 screen) {
        EXPECT_NEAR(got.x, screen.x, 1e-2f);
        EXPECT_NEAR(got.y, screen.y, 1e-2f);
    }

    Canvas* canvas = nullptr; // all owned by the scene
    Image* pressed = nullptr;
    Image* released = nullptr;
    Hand* hand = nullptr;
    Vector3 start;
};

} // namespace

TEST_F(HandTest, WithoutAlwaysFollowTheHandMovesOnlyWhileTheButtonIsHeld) {
    Input::QueuePointer(PointerAction::Move, {300, 400});
    Frame();
    EXPECT_LT(Vector3::Distance(HandAt(), start), 1e-4f);
    EXPECT_FALSE(pressed->IsEnabled()); // the scene's state until the first press
    EXPECT_TRUE(released->IsEnabled());

    Input::QueuePointer(PointerAction::Down, {300, 400});
    Frame();
    ExpectAt(HandAt(), {300, 400}); // an overlay's world units are screen pixels
    EXPECT_TRUE(pressed->IsEnabled());
    EXPECT_FALSE(released->IsEnabled());
    // The swap goes through the images' enabled flags. Both objects stay active throughout.
    EXPECT_TRUE(pressed->GetGameObject().ActiveSelf() && released->GetGameObject().ActiveSelf());

    Input::QueuePointer(PointerAction::Move, {650, 1500});
    Frame();
    ExpectAt(HandAt(), {650, 1500});

    // The release frame no longer counts as held: the hand stays where it was.
    Input::QueuePointer(PointerAction::Up, {900, 100});
    Frame();
    ExpectAt(HandAt(), {650, 1500});
    EXPECT_FALSE(pressed->IsEnabled());
    EXPECT_TRUE(released->IsEnabled());
}

TEST_F(HandTest, AlwaysFollowTracksThePointerAndStillSwapsImages) {
    hand->SetAlwaysFollow(true);
    Input::QueuePointer(PointerAction::Move, {100, 200});
    Frame();
    ExpectAt(HandAt(), {100, 200});
    EXPECT_TRUE(released->IsEnabled());

    Input::QueuePointer(PointerAction::Down, {110, 210});
    Frame();
    ExpectAt(HandAt(), {110, 210});
    EXPECT_TRUE(pressed->IsEnabled());
    // Unlike the test above, the release frame moves the hand too, since following does not depend
    // on the button here.
    Input::QueuePointer(PointerAction::Up, {120, 220});
    Frame();
    ExpectAt(HandAt(), {120, 220});
    EXPECT_FALSE(pressed->IsEnabled());
    EXPECT_TRUE(released->IsEnabled());
}

// Both events arrive in a single step. Starting from the pressed image makes the test fail if the
// hand ignores the pair, and not only if it handles the two in the wrong order.
TEST_F(HandTest, PressAndReleaseInOneFrameEndsReleased) {
    pressed->SetEnabled(true);
    released->SetEnabled(false);
    Input::QueuePointer(PointerAction::Down, {500, 500});
    Input::QueuePointer(PointerAction::Up, {500, 500});
    Frame();
    EXPECT_FALSE(pressed->IsEnabled());
    EXPECT_TRUE(released->IsEnabled());
}

TEST_F(HandTest, ACameraCanvasPutsTheHandWhereTheCameraSeesThePointer) {
    // Drops the scene that SetUp built, so the fixture's canvas, hand and image pointers must not
    // be used from here on. The test works only with its own local objects.
    Engine::Reset();
    Screen::SetSize(1000, 2000);
    GameObject& camObject = GameObject::Create("Camera");
    camObject.GetTransform().SetPosition({3, 4, -20});
    camObject.GetTransform().SetEulerAngles({10, 20, 0});
    Camera& camera = camObject.AddComponent<Camera>();
    Canvas& world = UIFactory::CreateCanvas("Canvas", Canvas::RenderMode::ScreenSpaceCamera);
    world.worldCamera = camera;
    world.planeDistance = 10.0f;
    RectTransform& handRect = UIFactory::CreateElement("Hand", world);
    Hand& h = handRect.GetGameObject().AddComponent<Hand>();
    h.SetAlwaysFollow(true);
    Input::QueuePointer(PointerAction::Move, {250, 1700});
    Frame();
    // Found its canvas by itself, and stands on the canvas plane under the pointer.
    EXPECT_EQ(h.parentCanvas, Ref<Canvas>(world));
    // Projects the hand back onto the screen. x and y must be the pointer's pixels, and z, the
    // depth in front of the camera, must equal planeDistance, 10. The camera is both moved and
    // turned, so a hand placed without regard to its transform would fail.
    const Vector3 screen = camera.WorldToScreenPoint(h.GetTransform().Position());
    EXPECT_NEAR(screen.x, 250.0f, 0.05f);
    EXPECT_NEAR(screen.y, 1700.0f, 0.05f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-3f);
}

TEST_F(HandTest, APointingHandStaysOnItsPointAndTapsOnItsOwnUntilItStops) {
    hand->SetAlwaysFollow(true);
    Frame(); // started: the canvas is found
    hand->PointAt({300, 400});
    ExpectAt(HandAt(), {300, 400});

    // The player's pointer neither moves it nor presses it.
    Input::QueuePointer(PointerAction::Down, {800, 900});
    Frame();
    ExpectAt(HandAt(), {300, 400});
    EXPECT_FALSE(pressed->IsEnabled());
    Input::QueuePointer(PointerAction::Up, {800, 900});

    // Within one tap period it comes down once and lifts again.
    int pressedFrames = 0, presses = 0;
    bool wasPressed = false;
    // The frame count is cut to a whole number, so the loop covers no more than one period. Its
    // first step also delivers the release queued above.
    for (int f = 0; f < static_cast<int>(Hand::kTapPeriod * 60.0f); ++f) {
        Frame();
        const bool now = pressed->IsEnabled();
        EXPECT_NE(now, released->IsEnabled());
        pressedFrames += now;
        // Counts only the change from lifted to pressed, so a press held over several frames
        // counts once.
        presses += now && !wasPressed;
        wasPressed = now;
    }
    EXPECT_EQ(presses, 1);
    EXPECT_GT(pressedFrames, 0);
    ExpectAt(HandAt(), {300, 400});

    // Moved to another point (the player picked the first container), then let go.
    hand->PointAt({600, 700});
    ExpectAt(HandAt(), {600, 700});
    hand->StopPointing();
    EXPECT_FALSE(hand->IsPointing());
    EXPECT_TRUE(released->IsEnabled());
    EXPECT_FALSE(pressed->IsEnabled());
    // Always-follow was set before the pointing began and still holds, so the hand goes back to
    // the pointer without being told again.
    Input::QueuePointer(PointerAction::Move, {100, 200});
    Frame();
    ExpectAt(HandAt(), {100, 200});
}
