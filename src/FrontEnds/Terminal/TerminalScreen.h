#pragma once
// A character grid with colours, drawn to a terminal as ANSI escapes. Frames
// are composed in full and only the cells that changed since the frame the
// terminal shows are sent, so redrawing at the game's rate does not flicker.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Colours are xterm-256 palette indices; -1 is the terminal's own colour.
struct CellStyle {
    int16_t fg = -1;
    int16_t bg = -1;
    bool bold = false;

    bool operator==(const CellStyle&) const = default;
};

struct Cell {
    std::string glyph = " "; // one column wide, UTF-8
    CellStyle style;

    bool operator==(const Cell&) const = default;
};

class TerminalScreen {
public:
    TerminalScreen() = default;
    TerminalScreen(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Clear();

    // Later writes land only inside this rectangle (and the screen), until cleared.
    void SetClip(int x, int y, int width, int height);
    void ClearClip();

    // Writes text from (x, y), one column per code point; what falls outside is cut.
    // Returns the column after the last one written.
    int Put(int x, int y, std::string_view text, CellStyle style = {});
    void Fill(int x, int y, int width, int height, CellStyle style, std::string_view glyph = " ");
    // A frame of box-drawing lines with a filled inside.
    void Box(int x, int y, int width, int height, CellStyle frame, CellStyle inside);

    const Cell& At(int x, int y) const;
    // The row as plain text (for tests and logs).
    std::string RowText(int y) const;

    // Escapes that turn a terminal showing `shown` into this frame (everything
    // when the sizes differ). Leaves the style reset. Without `colour` no colour
    // is sent, only the bold attribute (for a player who set NO_COLOR). With
    // `ascii` every glyph goes as ASCII, as in PlainLines (for a locale without UTF-8).
    std::string DiffFrom(const TerminalScreen& shown, bool colour = true, bool ascii = false) const;

    // The frame as lines of plain text without trailing blanks or escapes, line
    // drawing turned into ASCII, for a terminal that understands nothing else.
    std::vector<std::string> PlainLines() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Cell> cells_;
    int clipLeft_ = 0, clipTop_ = 0, clipRight_ = 1 << 30, clipBottom_ = 1 << 30;
};

// Splits UTF-8 text into code points' byte sequences (a malformed byte stands alone).
std::vector<std::string_view> SplitGlyphs(std::string_view text);

} // namespace Platform
