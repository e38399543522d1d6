#include "Extensions/Hand.h"

#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenToCanvas.h"

#include <cmath>

using namespace Platform;

namespace {
constexpr int PrimaryButton = 0;
constexpr size_t PressedImage = 0;
constexpr size_t ReleasedImage = 1;
// The last part of each tap is spent pressed: the finger comes down, then lifts again.
constexpr float kPressedShare = 0.3f;
} // namespace

void Hand::Start() {
    if (!parentCanvas) parentCanvas = GetGameObject().GetComponentInParent<Canvas>();
}

void Hand::Update() {
    if (pointing_) {
        // The board can move under the hand (a resized window reframes it).
        PlaceAtScreenPoint(pointedAt_);
        TapOnItsOwn();
        return;
    }
    if (Input::GetMouseButtonDown(PrimaryButton)) ShowPressed(true);
    if (alwaysFollow_ || Input::GetMouseButton(PrimaryButton)) FollowPointer();
    // Applied last, so a press and release within one frame ends released.
    if (Input::GetMouseButtonUp(PrimaryButton)) ShowPressed(false);
}

void Hand::ShowPressed(bool pressed) {
    auto setEnabled = [this](size_t index, bool enabled) {
        if (index < handSpriteRenderers.size())
            if (Image* image = handSpriteRenderers[index].Get()) image->SetEnabled(enabled);
    };
    setEnabled(PressedImage, pressed);
    setEnabled(ReleasedImage, !pressed);
}

void Hand::PointAt(Vector2 screenPoint) {
    if (!pointing_) tapClock_ = 0.0f;
    pointing_ = true;
    pointedAt_ = screenPoint;
    PlaceAtScreenPoint(screenPoint);
}

void Hand::StopPointing() {
    if (!pointing_) return;
    pointing_ = false;
    ShowPressed(false);
}

void Hand::TapOnItsOwn() {
    // Unscaled: a paused or slowed game still shows where to tap.
    tapClock_ = std::fmod(tapClock_ + Time::UnscaledDeltaTime(), kTapPeriod);
    ShowPressed(tapClock_ >= kTapPeriod * (1.0f - kPressedShare));
}

void Hand::FollowPointer() { PlaceAtScreenPoint(Input::MousePosition()); }

void Hand::PlaceAtScreenPoint(Vector2 screenPoint) {
    const Canvas* canvas = parentCanvas.Get();
    if (!canvas) return;
    Ref<RectTransform> rect = canvas->GetComponent<RectTransform>();
    if (!rect) return;
    // A failed conversion leaves (0, 0): the hand goes to the canvas's centre then.
    Vector2 local;
    ScreenPointToLocalPointInRectangle(*rect, screenPoint, canvas->EventCamera(), local);
    GetTransform().SetPosition(rect->LocalToWorld().MultiplyPoint({local.x, local.y, 0.0f}));
}
