#pragma once
// The lose panel's buy button tells its state in words as well as in looks:
// while the balance cannot pay for the moves it turns grey and says why, so a
// press that does nothing never leaves the player guessing. The game manager
// decides whether the button takes presses; this only follows that decision.
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

class BuyButtonLook final : public Platform::ComponentOf<BuyButtonLook> {
public:
    static constexpr const char* kTooPoorCaption = "Not enough coins";

    Platform::Ref<Platform::Text> caption;
    // The price's coin; hidden while the button cannot be used.
    Platform::Ref<Platform::Image> coin;
    // The button's colour while it can be used; grey otherwise.
    Platform::Color usableColor = Platform::Color::White();
    static constexpr Platform::Color kUnusableColor{0.36f, 0.38f, 0.44f, 1.0f};

    void Update() override;

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(caption);
        v(coin);
    }
};
