#pragma once
// Small actions the HUD's buttons are wired to besides the game manager's own.
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"

class HudActions final : public Platform::ComponentOf<HudActions> {
public:
    Platform::Ref<Platform::GameObject> losePanel;
    Platform::Ref<Platform::Button> collectButton;

    // Buying moves returns to the board.
    void HideLosePanel() {
        if (auto* panel = losePanel.Get()) panel->SetActive(false);
    }
    // The reward is collected once; the button stops taking presses after that.
    void LockCollect() {
        if (auto* button = collectButton.Get()) button->interactable = false;
    }

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(losePanel);
        v(collectButton);
    }
};
