/*
 * Turns styled UTF-8 runs into positioned glyphs in three passes. The first decodes each run and
 * appends its characters to the current line, moving the unfinished word to a new line when it no
 * longer fits. The second takes each line's height and visible width, and the third places glyphs
 * from the top line down, which needs the total height first. Lines live in the scratch, where
 * only the first lineCount entries belong to the current call.
 */
#include "FrontEnds/Graphics/TextLayout.h"

#include <algorithm>

namespace Platform {

namespace {

using Item = LayoutScratch::Item;
using Line = LayoutScratch::Line;

// Only these two allow a wrap; a no-break space counts as a letter.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float VisibleWidth(const std::vector<Item>& items) {
    size_t end = items.size();
    while (end > 0 && IsSpace(items[end - 1].codepoint)) --end;
    float w = 0.0f;
    for (size_t i = 0; i < end; ++i) w += items[i].Width();
    return w;
}

// Anchors are numbered row by row: 5 gives row 1, column 2, middle right.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; } // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

} // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The lead byte's top bits tell how many bytes follow; 0 marks a byte that cannot start a
        // sequence.
        const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < text.size();
        // Keeps the lead's payload bits. E2 82 AC starts with 2, then becomes 0x82 and finally
        // 0x20AC.
        char32_t cp = static_cast<char32_t>(lead & (0x3F >> extra));
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (!ok || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a valid character after a broken lead survives: E2 41 reads
            // as U+FFFD, then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

TextBlock LayoutText(const std::vector<LayoutRun>& runs, float width, float height, TextAnchor alignment,
                     const FontMetrics& metrics) {
    LayoutScratch scratch;
    TextBlock block;
    LayoutText(runs, width, height, alignment, metrics, scratch, block);
    return block;
}

void LayoutText(const std::vector<LayoutRun>& runs, float width, float height, TextAnchor alignment, const FontMetrics& metrics,
                LayoutScratch& scratch, TextBlock& block) {
    const float limit = width + 0.5f; // an exact fit does not wrap
    std::vector<Line>& lines = scratch.lines;
    size_t& count = scratch.lineCount;
    // Lines past the count keep their storage for the next layout.
    auto newLine = [&](size_t styleRun) -> Line& {
        if (count == lines.size()) lines.emplace_back();
        Line& line = lines[count++];
        line.items.clear();
        line.styleRun = styleRun;
        return line;
    };
    count = 0;
    // There is always a line to append to, so empty text still yields one line with a height.
    newLine(0);
    for (size_t r = 0; r < runs.size(); ++r) {
        const GlyphStyle& style = runs[r].style;
        // A line still empty when a run begins takes that run's style, not that of the run whose
        // "\n" opened it.
        if (lines[count - 1].items.empty()) lines[count - 1].styleRun = r;
        scratch.codepoints.clear();
        DecodeUtf8(runs[r].text, scratch.codepoints);
        for (char32_t cp : scratch.codepoints) {
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                newLine(r);
                continue;
            }
            Item item{cp, r, 0.0f, metrics.Advance(style, cp)};
            Line* line = &lines[count - 1];
            if (!line->items.empty() && line->items.back().run == r)
                item.kerning = metrics.Kerning(style, line->items.back().codepoint, cp);
            bool hasContent = std::any_of(line->items.begin(), line->items.end(), [](const Item& i) { return !IsSpace(i.codepoint); });
            // Spaces before this letter stop trailing and count.
            float lineWidth = 0.0f;
            for (const Item& i : line->items) lineWidth += i.Width();
            // Spaces never wrap, they hang past the edge. At 10 pixels a character without kerning
            // and width 50, "aaa bb" breaks at the second b (60 > 50.5): "aaa " stays and the
            // first b moves down with it.
            if (!IsSpace(cp) && hasContent && lineWidth + item.Width() > limit) {
                // Break after the last space, or before this letter when the word fills the line alone.
                size_t cut = line->items.size();
                for (size_t i = line->items.size(); i > 0; --i)
                    if (IsSpace(line->items[i - 1].codepoint)) {
                        cut = i;
                        break;
                    }
                Line& next = newLine(r);
                line = &lines[count - 2]; // the new line may have moved the old one
                next.items.assign(line->items.begin() + static_cast<std::ptrdiff_t>(cut), line->items.end());
                line->items.resize(cut);
                // Whichever item now starts the line has no left neighbour, so its kerning must
                // go.
                if (!next.items.empty()) next.items.front().kerning = 0.0f;
                else item.kerning = 0.0f;
                line = &next;
            }
            line->items.push_back(item);
        }
    }

    block.glyphs.clear();
    block.lineWidths.clear();
    block.height = 0.0f;
    std::vector<float>& ascents = scratch.ascents;
    std::vector<float>& heights = scratch.heights;
    ascents.clear();
    heights.clear();
    for (size_t l = 0; l < count; ++l) {
        const Line& line = lines[l];
        float ascent = 0.0f, descent = 0.0f;
        bool first = true;
        auto take = [&](const GlyphStyle& s) {
            float a = metrics.Ascent(s), d = metrics.Descent(s);
            ascent = first ? a : std::max(ascent, a);
            descent = first ? d : std::min(descent, d);
            first = false;
        };
        for (const Item& i : line.items) take(runs[i.run].style);
        if (first) take(runs.empty() ? GlyphStyle{} : runs[std::min(line.styleRun, runs.size() - 1)].style);
        ascents.push_back(ascent);
        heights.push_back(ascent - descent);
        block.height += ascent - descent;
        block.lineWidths.push_back(VisibleWidth(line.items));
    }

    const int row = Row(alignment), column = Column(alignment);
    // The gap above the block. It turns negative when the lines are taller than the rectangle:
    // middle then spills equally both ways, lower past the top.
    float top = row == 0 ? 0.0f : row == 1 ? (height - block.height) * 0.5f : height - block.height;
    float lineTop = height - top;
    for (size_t l = 0; l < count; ++l) {
        float baseline = lineTop - ascents[l];
        float w = block.lineWidths[l];
        // Uses the visible width, so trailing spaces do not shift centred or right-aligned text.
        float x = column == 0 ? 0.0f : column == 1 ? (width - w) * 0.5f : width - w;
        for (const Item& i : lines[l].items) {
            x += i.kerning;
            if (!IsSpace(i.codepoint)) block.glyphs.push_back({i.codepoint, i.run, x, baseline});
            x += i.advance;
        }
        lineTop -= heights[l];
    }
}

} // namespace Platform
