#pragma once
// The letters that press the HUD's buttons from a keyboard. Every button a
// press at its centre would reach gets one, taken from the letters of its
// label; the terminal shows them as "[k] Label", the window and the browser on
// the buttons themselves once a key has been pressed.
#include "Platform/Math/Vector2.h"
#include "Platform/UI/Button.h"

#include <string>
#include <string_view>
#include <vector>

// The letter a label's button gets: its first letter that is free, otherwise
// the first free letter of the alphabet; 0 when none is left.
char ChooseKey(std::string_view label, std::string_view taken);

// Letters never given to a button: the containers' keys, the terminal's quit
// key and, in development, the developer shortcuts.
std::string ReservedButtonKeys();

struct KeyedButton {
    char key = 0; // lower case
    Platform::Ref<Platform::Button> button;
    std::string label;
    Platform::Vector2 screenPoint;
};

// The buttons a press would reach now, in the order they are drawn, with their letters.
std::vector<KeyedButton> KeyedButtons(std::string_view reserved = ReservedButtonKeys());
