#pragma once
// Places the glyphs of a label's styled runs inside its rectangle: words wrap at
// the rectangle's width (a word wider than the whole line breaks between
// letters), "\n" starts a new line, and the block of lines sits in the rectangle
// as the label's alignment says. Works in pixels with y up and the origin at
// the rectangle's bottom left, so that the result maps straight onto the
// rectangle's screen corners.
#include "Platform/Math/Color.h"
#include "Platform/UI/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct GlyphStyle {
    float pixelSize = 14.0f;
    bool bold = false;
    bool italic = false;

    bool operator==(const GlyphStyle&) const = default;
};

// What layout needs to know of a font; the window's fonts and tests implement it.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(const GlyphStyle& style, char32_t codepoint) const = 0;
    virtual float Kerning(const GlyphStyle& style, char32_t left, char32_t right) const = 0;
    // Above the baseline (positive) and below it (negative), in pixels.
    virtual float Ascent(const GlyphStyle& style) const = 0;
    virtual float Descent(const GlyphStyle& style) const = 0;
};

struct LayoutRun {
    std::string text; // UTF-8
    GlyphStyle style;
    Color color;
};

struct PlacedGlyph {
    char32_t codepoint;
    size_t run;
    float x;        // pen position on the baseline
    float baseline;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs; // spaces and line breaks are not placed
    std::vector<float> lineWidths;
    float height = 0.0f; // of all lines together
};

TextBlock LayoutText(const std::vector<LayoutRun>& runs, float width, float height, TextAnchor alignment,
                     const FontMetrics& metrics);

// What one layout leaves for the next: a label laid out again every frame (one whose
// size animates) then allocates nothing once these have grown to its size.
struct LayoutScratch {
    struct Item {
        char32_t codepoint;
        size_t run;
        float kerning; // towards the item before it on the same line
        float advance;
        float Width() const { return kerning + advance; }
    };
    struct Line {
        std::vector<Item> items;
        size_t styleRun = 0; // the run whose metrics an empty line takes
    };
    std::vector<Line> lines; // the first `lineCount` are this layout's
    size_t lineCount = 0;
    std::vector<char32_t> codepoints;
    std::vector<float> ascents, heights;
};

// The same into `block`, reusing its storage and the scratch's.
void LayoutText(const std::vector<LayoutRun>& runs, float width, float height, TextAnchor alignment, const FontMetrics& metrics,
                LayoutScratch& scratch, TextBlock& block);

// Code points of UTF-8 text; a malformed sequence reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);
// The same, appended to `out`.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

} // namespace Platform
