#pragma once
// The letters that press the HUD's buttons from a keyboard. Every button that a
// press at its centre would reach and that takes presses gets one, in the order
// the HUD draws them, taken from the letters of its label; the terminal, the
// window and the browser deal them by the same rule, so a letter a player learnt
// in one works in the others.
#include "Platform/Math/Rect.h"
#include "Platform/Math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

struct ButtonKey {
    char key = 0;
    std::string name;  // the button's scene name ("hint", "collect", ...)
    std::string label; // its words, as a player reads them
    Platform::Vector2 centre; // screen pixels, where a press reaches it
    Platform::Rect bounds;    // screen pixels, all it draws
};

// The letter a label's button gets: its first letter that is free, otherwise
// the first free letter of the alphabet; 0 when none is left.
char ChooseKey(std::string_view label, std::string_view taken);

// The buttons on screen now with their letters; `reservedKeys` are never dealt.
std::vector<ButtonKey> DealButtonKeys(std::string_view reservedKeys);

// A button that closes the panel it stands on without deciding anything, which
// Escape presses.
bool IsBackButton(std::string_view name);
