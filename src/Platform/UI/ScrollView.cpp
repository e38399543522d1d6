#include "Platform/UI/ScrollView.h"

#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Below this speed a fling has come to rest (canvas units a second).
constexpr float kRestSpeed = 8.0f;
// How much of the latest frame's finger speed the fling speed takes: smooths
// the uneven steps of a real finger without lagging behind a change of pace.
constexpr float kSpeedFollow = 0.6f;

} // namespace

float ScrollView::ViewportHeight() const {
    Ref<RectTransform> viewport = GetComponent<RectTransform>();
    return viewport ? viewport->Size().y : 0.0f;
}

float ScrollView::MaxOffset() const {
    if (!content) return 0.0f;
    return std::max(0.0f, content->Size().y - ViewportHeight());
}

float ScrollView::UnitsPerPixel() const {
    Ref<RectTransform> viewport = GetComponent<RectTransform>();
    Ref<Canvas> canvas = viewport ? viewport->RootCanvas() : Ref<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

void ScrollView::Apply() {
    offset_ = std::clamp(offset_, 0.0f, MaxOffset());
    if (RectTransform* c = content.Get()) {
        const Vector2 at = c->AnchoredPosition();
        if (at.y != offset_) c->SetAnchoredPosition({at.x, offset_});
    }
}

void ScrollView::SetOffset(float offset) {
    velocity_ = 0.0f;
    offset_ = offset;
    Apply();
}

void ScrollView::ScrollBy(float units) { SetOffset(offset_ + units); }

void ScrollView::ScrollIntoView(float top, float bottom) {
    const float height = ViewportHeight();
    float target = offset_;
    if (bottom - top >= height || top < offset_) target = top;
    else if (bottom > offset_ + height) target = bottom - height;
    SetOffset(target);
}

ScrollView::Band ScrollView::VisibleBand() const { return {offset_, offset_ + ViewportHeight()}; }

void ScrollView::Start() { Apply(); }

void ScrollView::FollowFinger(float dt) {
    if (dt > 0.0f) {
        const float speed = std::clamp(draggedSinceUpdate_ / dt, -maxSpeed, maxSpeed);
        velocity_ += (speed - velocity_) * kSpeedFollow;
    }
    draggedSinceUpdate_ = 0.0f;
}

void ScrollView::BeginPress() {
    pressed_ = true;
    dragging_ = false;
    velocity_ = 0.0f;
    travelled_ = 0.0f;
    draggedSinceUpdate_ = 0.0f;
}

void ScrollView::EndPress() {
    pressed_ = false;
    if (!dragging_) velocity_ = 0.0f;
    dragging_ = false;
}

void ScrollView::Update() {
    const float dt = Time::UnscaledDeltaTime();
    const bool held = EventSystem::IsPointerPressed() && EventSystem::CurrentPointer().pointerDrag.Get() == &GetGameObject();
    if (held && !pressed_) BeginPress();
    if (pressed_) {
        // The finger's speed over this frame; a finger held still brings it to
        // rest, while the frame of the lift itself, which seldom moves, does not.
        if (dragging_ && (held || draggedSinceUpdate_ != 0.0f)) FollowFinger(dt);
        draggedSinceUpdate_ = 0.0f;
        if (!held) EndPress();
        else return;
    }

    if (takesScrollInput && (Input::ScrollLines() != 0.0f || Input::ScrollPages() != 0.0f))
        ScrollBy(-(Input::ScrollLines() * lineStep + Input::ScrollPages() * ViewportHeight()));

    if (velocity_ == 0.0f || dt <= 0.0f) {
        Apply();
        return;
    }
    // Exponential slowing: the same fling covers the same distance at any frame rate.
    const float before = velocity_;
    velocity_ *= std::pow(decelerationRate, dt);
    const float logRate = std::log(decelerationRate);
    offset_ += logRate != 0.0f ? (velocity_ - before) / logRate : before * dt;
    const float clamped = std::clamp(offset_, 0.0f, MaxOffset());
    if (clamped != offset_ || std::fabs(velocity_) < kRestSpeed) velocity_ = 0.0f;
    offset_ = clamped;
    Apply();
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    if (!pressed_) BeginPress();
    const float fromPress = eventData.position.y - eventData.pressPosition.y;
    travelled_ = std::max(travelled_, std::fabs(fromPress));
    if (!dragging_ && travelled_ < tapSlop) return;
    eventData.eligibleForClick = false;
    // The first step of a drag includes the slop: the content catches up with the finger.
    const float units = (dragging_ ? eventData.delta.y : fromPress) * UnitsPerPixel();
    dragging_ = true;
    const float before = offset_;
    offset_ += units;
    Apply();
    draggedSinceUpdate_ += offset_ - before;
}

} // namespace Platform
