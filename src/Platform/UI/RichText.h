#pragma once
// The markup that labels understand: <b>..</b>, <i>..</i>, <color=#RRGGBB>..</color>
// (also #RGB, #RRGGBBAA, a colour name, quoted or not) and <size=N>..</size>.
// Anything else that looks like a tag, and a closing tag with nothing open to
// close, is ordinary text. A tag left open applies to the end of the text.
#include "Platform/Math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct TextStyle {
    Color color = Color::White();
    float size = 14.0f;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextStyle&) const = default;
};

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    TextStyle style;

    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs; neighbouring runs always differ in style and
// no run is empty.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

// The text as it reads on screen, tags removed.
std::string StripRichTextTags(std::string_view text);

} // namespace Platform
