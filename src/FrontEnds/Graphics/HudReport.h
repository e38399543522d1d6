#pragma once
// What the HUD puts in front of a player right now, measured the way the
// renderer draws it: every visible button's rectangle and every visible
// label's pixel size and line count (laid out with the real font). Tests and
// the browser's test hook read it to hold the HUD to its sizes on any screen.
#include "FrontEnds/Graphics/TextLayout.h"

#include "Platform/Math/Rect.h"

#include <string>
#include <vector>

namespace Platform {

struct HudPiece {
    enum class Kind { Button, Label };
    Kind kind = Kind::Label;
    std::string name;   // the scene object's name, with its button's for a caption ("hint/HintPrice")
    std::string text;   // a label's words
    Rect bounds;        // screen pixels, origin bottom left
    float pixelSize = 0; // a label's glyph size in screen pixels
    int lines = 0;       // a label's lines as laid out in its rectangle
};

// The HUD canvas's pieces (not the developer tools', not the full-screen input panel).
std::vector<HudPiece> ReportHud(const FontMetrics& fonts);

} // namespace Platform
