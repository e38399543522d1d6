/*
 * Breaks text and styled spans into lines that fit a width, counting one column for each glyph.
 * WrapSpans fills a line span by span and keeps joined spans together where it can; a span too
 * wide for a line goes through WrapWords. SpanWidth adds the room for a key label, so measuring
 * and breaking agree.
 */
#include "FrontEnds/Terminal/SpanWrap.h"

#include "FrontEnds/Terminal/TerminalScreen.h"

using namespace Platform;

namespace {

constexpr int kKeyLabelWidth = 4; // "[k] "

int Columns(std::string_view text) { return static_cast<int>(SplitGlyphs(text).size()); }

int SpanWidth(const UiSpan& s) { return Columns(s.text) + (s.key ? kKeyLabelWidth : 0); }

std::string WithoutLeadingSpaces(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

void TrimTrailingSpaces(UiLine& line) {
    while (!line.empty()) {
        std::string& text = line.back().text;
        // For text of nothing but spaces the search gives npos, and npos + 1 wraps to 0, so the
        // whole string is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        // A span with a key stays even when its text is empty, because its label still shows.
        if (!text.empty() || line.back().key) return;
        line.pop_back();
    }
}

// The first `columns` code points of `text`.
std::string Head(std::string_view text, int columns) {
    std::string out;
    for (std::string_view glyph : SplitGlyphs(text)) {
        if (columns-- <= 0) break;
        out += glyph;
    }
    return out;
}

} // namespace

int SpansWidth(const UiLine& line) {
    int w = 0;
    for (const UiSpan& s : line) w += SpanWidth(s);
    return w;
}

std::vector<std::string> WrapWords(std::string_view text, int width) {
    std::vector<std::string> lines;
    if (width <= 0) return lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        if (end == i) break;
        // A word longer than the width is cut, not carried over: at width 10, a 12-glyph word
        // loses its last two.
        std::string word = Head(text.substr(i, end - i), width);
        i = end;
        if (!line.empty() && Columns(line) + 1 + Columns(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<UiLine> WrapSpans(const UiLine& line, int width) {
    std::vector<UiLine> lines;
    if (width <= 0) return lines;
    UiLine current;
    int used = 0;
    auto breakLine = [&] {
        TrimTrailingSpaces(current);
        if (!current.empty()) lines.push_back(std::move(current));
        current.clear();
        used = 0;
    };
    for (size_t first = 0; first < line.size();) {
        // A span and those joined to it (the words of one button) break as one.
        size_t end = first + 1;
        int unitWidth = SpanWidth(line[first]);
        while (end < line.size() && line[end].joined) unitWidth += SpanWidth(line[end++]);
        if (used > 0 && used + unitWidth > width) breakLine();
        for (size_t at = first; at < end; ++at) {
            UiSpan span = line[at];
            // Reached when a joined unit is wider than a whole line; it then breaks between its
            // spans.
            if (used > 0 && used + SpanWidth(span) > width) breakLine();
            // Spaces at the start of a line are dropped, and a keyless span with nothing else in
            // it disappears.
            if (used == 0) {
                span.text = WithoutLeadingSpaces(span.text);
                if (span.text.empty() && !span.key) continue;
            }
            if (SpanWidth(span) <= width - used) {
                used += SpanWidth(span);
                current.push_back(std::move(span));
                continue;
            }
            // Too long for a line of its own: its words go on as many lines as they need.
            const int keyWidth = span.key ? kKeyLabelWidth : 0;
            std::vector<std::string> words = WrapWords(span.text, width - keyWidth);
            for (size_t i = 0; i < words.size(); ++i) {
                UiSpan part = span;
                part.text = words[i];
                // The key label belongs to the first part alone, so it is not repeated on the
                // lines that follow.
                if (i > 0) part.key = 0;
                current.push_back(std::move(part));
                // The last part's line stays open, so the next span can follow it.
                if (i + 1 < words.size()) breakLine();
                else used = SpanWidth(current.back());
            }
        }
        first = end;
    }
    breakLine();
    return lines;
}
