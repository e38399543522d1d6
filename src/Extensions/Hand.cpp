#include "Extensions/Hand.h"

#include "Platform/Input/Input.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenToCanvas.h"

using namespace Platform;

namespace {
constexpr int PrimaryButton = 0;
constexpr size_t PressedImage = 0;
constexpr size_t ReleasedImage = 1;
} // namespace

void Hand::Start() {
    if (!parentCanvas) parentCanvas = GetGameObject().GetComponentInParent<Canvas>();
}

void Hand::Update() {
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

void Hand::FollowPointer() {
    const Canvas* canvas = parentCanvas.Get();
    if (!canvas) return;
    Ref<RectTransform> rect = canvas->GetComponent<RectTransform>();
    if (!rect) return;
    // A failed conversion leaves (0, 0): the hand goes to the canvas's centre then.
    Vector2 local;
    ScreenPointToLocalPointInRectangle(*rect, Input::MousePosition(), canvas->EventCamera(), local);
    GetTransform().SetPosition(rect->LocalToWorld().MultiplyPoint({local.x, local.y, 0.0f}));
}
