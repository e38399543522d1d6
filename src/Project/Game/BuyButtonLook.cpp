/*
 * Each frame this reads the button's interactable flag and dresses the face, caption and coin to
 * match. The flag is only read here, never set, so whatever changes it shows on the next Update.
 */
#include "Project/Game/BuyButtonLook.h"

#include "Project/Scripts/Managers/MovePurchase.h"

#include "Platform/UI/RectTransform.h"

using namespace Platform;

void BuyButtonLook::Update() {
    Ref<Button> button = GetComponent<Button>();
    if (!button) return;
    const bool usable = button->interactable;
    if (Ref<Image> face = GetComponent<Image>()) face->SetColor(usable ? usableColor : kUnusableColor);
    if (Text* text = caption.Get()) {
        text->SetText(usable ? MovePurchaseCaption() : std::string(kTooPoorCaption));
        // The renderer greys a switched-off button; its caption stays light
        // enough to be read on the grey.
        text->SetColor(usable ? Color::White() : Color(0.93f, 0.94f, 0.97f, 1.0f));
        Ref<RectTransform> rect = text->GetComponent<RectTransform>();
        if (rect) {
            // While usable, the caption is narrower and sits 40 units left, leaving room for the
            // coin; otherwise it is centred and takes 580.
            rect->SetAnchoredPosition({usable ? -40.0f : 0.0f, 0.0f});
            rect->SetSizeDelta({usable ? 480.0f : 580.0f, 140.0f});
        }
    }
    if (Image* image = coin.Get()) image->GetGameObject().SetActive(usable);
}
