/*
 * Keeps a grid of cells, one glyph and style each, and turns it into plain text or into the
 * escapes that bring a terminal from one grid to the next. Text and shapes reach the cells through
 * Put, so its clipping and its replacing of control bytes hold for Fill and Box too. Columns and
 * rows count from 0 at the top left, and each glyph is taken as one column wide. DiffFrom is right
 * only if `shown` is what the terminal displays, so the caller keeps a copy of the last grid it
 * sent.
 */
#include "FrontEnds/Terminal/TerminalScreen.h"

#include <algorithm>

namespace Platform {

namespace {

// At returns a reference, so a place off the grid needs a cell that outlives the call.
const Cell kOutside{};

// Starts from a reset, so nothing of the style before lingers. A negative colour adds no code and
// leaves the terminal's default: bold with fg 220 and bg -1 gives "0;1;38;5;220".
std::string StyleEscape(const CellStyle& s, bool colour) {
    std::string e = "\x1b[0";
    if (s.bold) e += ";1";
    if (colour && s.fg >= 0) e += ";38;5;" + std::to_string(s.fg);
    if (colour && s.bg >= 0) e += ";48;5;" + std::to_string(s.bg);
    return e + "m";
}

// The drawing characters the game uses, as a plain-text terminal can show them.
std::string_view AsciiGlyph(std::string_view glyph) {
    struct Pair {
        std::string_view from, to;
    };
    // Each replacement is a single column, so the layout holds in ASCII too.
    static constexpr Pair kPairs[] = {
        {"\xe2\x94\x82", "|"}, {"\xe2\x94\x80", "-"}, {"\xe2\x94\x94", "+"}, {"\xe2\x94\x98", "+"},
        {"\xe2\x95\xad", "+"}, {"\xe2\x95\xae", "+"}, {"\xe2\x95\xb0", "+"}, {"\xe2\x95\xaf", "+"},
        {"\xe2\x96\x91", "#"}, {"\xe2\x97\x8f", "o"}, {"\xc2\xb7", "."}, {"\xe2\x86\x92", ">"}, {"\xe2\x80\x94", "-"},
        {"\xe2\x80\x93", "-"}, {"\xe2\x80\xa6", "."}, {"\xc3\x97", "x"},
    };
    for (const Pair& p : kPairs)
        if (glyph == p.from) return p.to;
    return glyph.size() == 1 ? glyph : std::string_view("?");
}

// The terminal counts from 1 and takes the row first: x 0, y 2 becomes "3;1".
std::string MoveEscape(int x, int y) { return "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H"; }

} // namespace

// The pieces are views into `text`, which must outlive them. Joined together they give back each
// byte, malformed ones included.
std::vector<std::string_view> SplitGlyphs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell the length: 0xE2 shifted right by 4 is 0xE, so three
        // bytes. A stray continuation byte matches no case and stands alone.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is split into single bytes, which keeps substr
        // in range and the loop moving.
        if (i + length > text.size()) length = 1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Drops the old picture. Put and At index by width_, so the size and the cells must change
// together.
void TerminalScreen::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Cell{});
}

void TerminalScreen::Clear() {
    std::fill(cells_.begin(), cells_.end(), Cell{});
    ClearClip();
}

// Right and bottom are exclusive: x 5 with width 3 lets columns 5, 6 and 7 through.
void TerminalScreen::SetClip(int x, int y, int width, int height) {
    clipLeft_ = x;
    clipTop_ = y;
    clipRight_ = x + std::max(width, 0);
    clipBottom_ = y + std::max(height, 0);
}

void TerminalScreen::ClearClip() { SetClip(0, 0, 1 << 30, 1 << 30); }

// Columns are counted for clipped glyphs too, so text that starts left of the edge shows its tail
// in the right place and callers can chain the returned column.
int TerminalScreen::Put(int x, int y, std::string_view text, CellStyle style) {
    for (std::string_view glyph : SplitGlyphs(text)) {
        // Comes before the control byte test, which would turn these into dots.
        if (glyph == "\n" || glyph == "\r" || glyph == "\t") glyph = " ";
        // Control bytes and malformed sequences would upset the terminal; they show as a dot.
        if (glyph.size() == 1 && (static_cast<unsigned char>(glyph[0]) < 0x20 || static_cast<unsigned char>(glyph[0]) >= 0x7F))
            glyph = "\xc2\xb7";
        if (y >= 0 && y < height_ && x >= 0 && x < width_ && x >= clipLeft_ && x < clipRight_ && y >= clipTop_ &&
            y < clipBottom_) {
            Cell& cell = cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            cell.glyph = std::string(glyph);
            cell.style = style;
        }
        ++x;
    }
    return x;
}

void TerminalScreen::Fill(int x, int y, int width, int height, CellStyle style, std::string_view glyph) {
    for (int row = y; row < y + height; ++row)
        for (int col = x; col < x + width; ++col) Put(col, row, glyph, style);
}

void TerminalScreen::Box(int x, int y, int width, int height, CellStyle frame, CellStyle inside) {
    // Too small for four separate corners, so nothing is drawn.
    if (width < 2 || height < 2) return;
    Fill(x + 1, y + 1, width - 2, height - 2, inside);
    for (int col = x + 1; col < x + width - 1; ++col) {
        Put(col, y, "\xe2\x94\x80", frame);
        Put(col, y + height - 1, "\xe2\x94\x80", frame);
    }
    for (int row = y + 1; row < y + height - 1; ++row) {
        Put(x, row, "\xe2\x94\x82", frame);
        Put(x + width - 1, row, "\xe2\x94\x82", frame);
    }
    Put(x, y, "\xe2\x95\xad", frame);
    Put(x + width - 1, y, "\xe2\x95\xae", frame);
    Put(x, y + height - 1, "\xe2\x95\xb0", frame);
    Put(x + width - 1, y + height - 1, "\xe2\x95\xaf", frame);
}

const Cell& TerminalScreen::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutside;
    return cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

std::string TerminalScreen::RowText(int y) const {
    std::string row;
    for (int x = 0; x < width_; ++x) row += At(x, y).glyph;
    return row;
}

std::vector<std::string> TerminalScreen::PlainLines() const {
    std::vector<std::string> lines;
    for (int y = 0; y < height_; ++y) {
        std::string line;
        for (int x = 0; x < width_; ++x) line += AsciiGlyph(At(x, y).glyph);
        // On a blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string TerminalScreen::DiffFrom(const TerminalScreen& shown, bool colour, bool ascii) const {
    // After a resize the old cells no longer match places on the terminal, so it is cleared and
    // every cell is sent.
    const bool everything = shown.width_ != width_ || shown.height_ != height_;
    std::string out;
    if (everything) out += "\x1b[0m\x1b[2J";
    // No cell lies at -1, so the first one sent gets a cursor move.
    int cursorX = -1, cursorY = -1;
    bool styled = false;
    CellStyle current;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Cell& cell = At(x, y);
            if (!everything && cell == shown.At(x, y)) continue;
            // Printing moves the cursor on by itself: changed cells 4 and 5 of a row need one
            // move, not two. A new row has another y and gets its own.
            if (x != cursorX || y != cursorY) out += MoveEscape(x, y);
            if (!styled || !(cell.style == current)) {
                out += StyleEscape(cell.style, colour);
                current = cell.style;
                styled = true;
            }
            out += ascii ? AsciiGlyph(cell.glyph) : std::string_view(cell.glyph);
            cursorX = x + 1;
            cursorY = y;
        }
    // Leaves the terminal unstyled for whatever is written next; when no cell changed there is
    // nothing to reset.
    if (styled) out += "\x1b[0m";
    return out;
}

} // namespace Platform
