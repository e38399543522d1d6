#include "Platform/UI/Button.h"

namespace Platform {

// Taking the press is what keeps it from reaching whatever lies behind the button,
// so a button that is switched off still takes it.
void Button::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

// Sliding off a held button lets it go up; sliding back on pushes it down again.
void Button::OnPointerEnter(PointerEventData& eventData) {
    if (eventData.pointerPress == Ref<GameObject>(GetGameObject())) pressed_ = IsInteractable();
}

void Button::OnPointerExit(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

} // namespace Platform
