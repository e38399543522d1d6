#pragma once
// A vertical scroll view: its own rectangle is the viewport and `content`, a
// child laid out from the viewport's top edge, is moved up and down inside it.
//   - a drag moves the content with the finger; a drag longer than
//     `tapSlop` pixels is a scroll, not a tap, so the button under the finger
//     does not click on release;
//   - a release while the finger moves flings: the content goes on at the
//     finger's speed and slows down, keeping `decelerationRate` of its speed
//     after each second;
//   - the wheel and the scroll keys (Input::QueueScroll) move by `lineStep`
//     canvas units a line and by the viewport's height a page;
//   - the offset never leaves 0 (the content's top at the viewport's top) ..
//     MaxOffset() (its bottom at the viewport's bottom); a fling stops there.
// The press may land on a button inside the content: the view hears of it as
// the receiver of the press's drags, so it needs no press handler of its own.
// The content is not clipped: the screen using the view covers what lies
// outside it, or keeps only the visible part of the content built (VisibleBand).
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

class ScrollView final : public ComponentOf<ScrollView>, public IDragHandler {
public:
    // Anchored across the viewport's top edge with its pivot at its top; its
    // height is the length scrolled through.
    Ref<RectTransform> content;
    float lineStep = 120.0f;
    float decelerationRate = 0.1f;
    float tapSlop = 12.0f;
    // Keeps a wild flick within reason: canvas units a second.
    float maxSpeed = 12000.0f;
    // Whether the wheel and the scroll keys reach this view.
    bool takesScrollInput = true;

    // Canvas units the content is scrolled by from its start.
    float Offset() const { return offset_; }
    float MaxOffset() const;
    float ViewportHeight() const;
    // Canvas units a second, positive while the offset grows.
    float Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }
    bool IsMoving() const { return dragging_ || velocity_ != 0.0f; }

    // Moves to an offset (clamped) and ends any fling.
    void SetOffset(float offset);
    void ScrollBy(float units);
    // The smallest move that shows the band from `top` to `bottom` (canvas units
    // down from the content's top); a band taller than the viewport shows its top.
    void ScrollIntoView(float top, float bottom);
    // The band of the content in view: from this many units down from its top ...
    struct Band {
        float top = 0.0f;
        float bottom = 0.0f;
    };
    Band VisibleBand() const;

    void Start() override;
    void Update() override;
    void OnDrag(PointerEventData& eventData) override;

    void VisitReferences(ReferenceVisitor& v) override { v(content); }

private:
    // Canvas units per screen pixel, from the canvas that draws the view.
    float UnitsPerPixel() const;
    void Apply();
    // A press inside the view catches a moving list where it is, as a finger on a
    // turning wheel does; its release lets a drag fly on.
    void BeginPress();
    void EndPress();
    void FollowFinger(float dt);

    float offset_ = 0.0f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
    bool pressed_ = false;
    // Content moved by drags since the last Update, for the finger's speed.
    float draggedSinceUpdate_ = 0.0f;
    float travelled_ = 0.0f;
};

} // namespace Platform
