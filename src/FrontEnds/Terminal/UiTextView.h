#pragma once
// The user interface as lines of text, for a front-end without pixels. It reads
// what the canvases draw this frame:
//   - a full-screen, visibly tinted image is a modal panel: what is drawn after
//     it (inside it) becomes the panel's lines, top to bottom;
//   - outside a panel, the texts of one element of the canvas (a chip with its
//     caption and number) read as one piece; pieces in the top tenth of the screen
//     form the top bar, the others the lines in between;
//   - every button that a press at its centre would reach gets a key, taken
//     from the letters of its label, and reads as "[k] Label".
// Pressing a button is left to the caller: it sends a press at the button's
// screen point through the usual input path.
#include "Project/Game/ButtonKeys.h"

#include "Platform/Math/Color.h"
#include "Platform/Math/Vector2.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct UiSpan {
    std::string text;
    Color color = Color::White();
    bool bold = false;
    char key = 0; // the key of the button this span shows
    bool joined = false; // part of the span before it (one piece's words): no line break between them
};

using UiLine = std::vector<UiSpan>;

struct UiButtonKey {
    char key;
    Vector2 screenPoint;
    std::string label;
};

struct UiTextPicture {
    UiLine topBar;               // left to right
    std::vector<UiLine> middle;  // top to bottom
    UiLine controls;             // buttons outside a panel, left to right
    bool panelShown = false;
    std::vector<UiLine> panel;   // top to bottom
    std::vector<UiButtonKey> buttons;
};

// A button that always has the same key, found by its object's name.
struct FixedButtonKey {
    std::string_view buttonName;
    char key;
};

// `reservedKeys` are never given to a button (the caller's own keys); a button
// named in `fixedKeys` gets its key there, which no other button is given.
UiTextPicture ReadUiText(std::string_view reservedKeys, std::span<const FixedButtonKey> fixedKeys = {});

// The letter a label's button gets (the game's rule, shared with the window and the browser).
using ::ChooseKey;

} // namespace Platform
