#include "Platform/UI/Slider.h"

#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenToCanvas.h"

#include <cmath>

namespace Platform {

namespace {
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
} // namespace

float Slider::ClampValue(float value) const {
    // Not a number has no place in the range; keep what there is.
    if (std::isnan(value)) return value_;
    // A range given the wrong way round still means the values between its ends.
    float lo = Mathf::Min(minValue_, maxValue_);
    float hi = Mathf::Max(minValue_, maxValue_);
    float clamped = Mathf::Clamp(value, lo, hi);
    if (!wholeNumbers_) return clamped;
    // Halves round to even. Rounding may step outside a range with fractional ends,
    // so step back to the nearest whole number inside; a range that holds no whole
    // number keeps the clamped value.
    float whole = std::nearbyint(clamped);
    if (whole < lo) whole = std::ceil(lo);
    if (whole > hi) whole = std::floor(hi);
    return whole >= lo && whole <= hi ? whole : clamped;
}

void Slider::Set(float value, bool notify) {
    float next = ClampValue(value);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float minValue) {
    minValue_ = minValue;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float maxValue) {
    maxValue_ = maxValue;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const { return Mathf::InverseLerp(minValue_, maxValue_, value_); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t))); }

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData);
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!rect) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*rect, eventData.position, rect->EventCamera(), local)) return;
    Rect area = rect->GetRect();
    float start = Axis() == 0 ? area.x : area.y;
    float length = Axis() == 0 ? area.width : area.height;
    if (length == 0.0f) return;
    float t = Mathf::Clamp01(((Axis() == 0 ? local.x : local.y) - start) / length);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    float at = Reversed() ? 1.0f - t : t;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        SetAxis(lo, Axis(), Reversed() ? at : 0.0f);
        SetAxis(hi, Axis(), Reversed() ? 1.0f : at);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        SetAxis(lo, Axis(), at);
        SetAxis(hi, Axis(), at);
        handle->SetAnchors(lo, hi);
    }
}

} // namespace Platform
