#pragma once
// Keeps a one-line label on one line: when its text would not fit its width at
// the size it was built with, the size steps down, never below `smallestSize`.
// The game layer has no font, so widths are reckoned from the widest glyphs of
// the HUD's font (bold digits are 0.7 of the size across); the reckoning errs
// on the wide side, so a label it passes fits.
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"

#include <string>
#include <string_view>

class FitTextWidth final : public Platform::ComponentOf<FitTextWidth> {
public:
    // Canvas units the text may take across, and its largest and smallest sizes.
    float width = 100;
    int preferredSize = 48;
    int smallestSize = 36;

    void Update() override;
    // Sets the label's size for its text now.
    void Fit();

    // How wide `text` reads at `size` by the reckoning above.
    static float ReckonedWidth(std::string_view text, float size, bool bold);

private:
    std::string fitted_;
    bool done_ = false;
};
