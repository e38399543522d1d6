#pragma once
// A slider: a value between minValue and maxValue that the player sets by pressing
// or dragging along the slider's rectangle. The value is always kept inside the
// range (and whole when wholeNumbers is on); onValueChanged runs only when the
// value actually changes.
#include "Platform/Scene/Event.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

class RectTransform;

class Slider final : public ComponentOf<Slider, Selectable>, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;
    // Optional pieces the slider keeps in step with its value: the fill stretches
    // from the start to the value, the handle stands at the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    // Changing the range or wholeNumbers brings the value back inside (and tells
    // the listeners when that changes it).
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    void SetWholeNumbers(bool wholeNumbers);

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // Where the value stands in the range, 0 at minValue and 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    // The value that Set would store for this input.
    float ClampValue(float value) const;

    // Puts the fill and handle where the value stands. The slider does this itself
    // whenever the value or range changes; call it after swapping them.
    void UpdateVisuals();

    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void VisitReferences(ReferenceVisitor& v) override {
        v(onValueChanged);
        v(fillRect);
        v(handleRect);
    }

private:
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& eventData);
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

} // namespace Platform
