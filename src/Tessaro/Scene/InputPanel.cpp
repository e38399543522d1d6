/*
 * Turns each pointer callback into events in a fixed order: scaled values first, the full record
 * last, and for presses, releases and exits the plain event in between.
 */
#include "Tessaro/Scene/InputPanel.h"

#include "Platform/Input/Screen.h"

using namespace Platform;

Vector2 InputPanel::Scaled(Vector2 pixels) {
    // One factor taken from the width serves both axes, so proportions hold: on a 768-pixel-wide
    // screen s is 2 and (100, 300) becomes (200, 600).
    float s = 1536.0f / static_cast<float>(Screen::Width());
    return {pixels.x * s, pixels.y * s};
}

void InputPanel::Awake() { inputImage = GetComponent<Image>(); }

void InputPanel::Enable() {
    if (Image* image = inputImage.Get()) image->SetEnabled(true);
}

// Switches only the image; until Awake has found one, this and Enable do nothing.
void InputPanel::Disable() {
    if (Image* image = inputImage.Get()) image->SetEnabled(false);
}

void InputPanel::OnDrag(PointerEventData& eventData) {
    OnDragDelta.Invoke(Scaled(eventData.delta));
    OnDragPosition.Invoke(Scaled(eventData.position));
    OnDragFullInfo.Invoke(eventData);
}

void InputPanel::OnPointerDown(PointerEventData& eventData) {
    OnPointDownPosition.Invoke(Scaled(eventData.position));
    OnPointerDownEvent.Invoke();
    OnPointerDownFullInfo.Invoke(eventData);
}

void InputPanel::OnPointerUp(PointerEventData& eventData) {
    OnPointerUpPosition.Invoke(Scaled(eventData.position));
    OnPointerUpEvent.Invoke();
    OnPointerUpFullInfo.Invoke(eventData);
}

void InputPanel::OnPointerExit(PointerEventData& eventData) {
    OnPointerExitPosition.Invoke(Scaled(eventData.position));
    OnPointerExitEvent.Invoke();
    OnPointerExitFullInfo.Invoke(eventData);
}
