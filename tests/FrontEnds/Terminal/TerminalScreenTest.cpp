/*
 * Checks three pieces of the terminal front-end in memory, with no terminal attached: the cell
 * grid, the key decoder and the colour palette. The grid tests write text into screens, then
 * either compare the escapes that DiffFrom produces or feed them to Replay, which turns them back
 * into rows of text. The decoder and palette tests are tables: each row pairs an input with the
 * exact result expected, so a new case needs only a new row.
 */
#include "FrontEnds/Terminal/KeyDecoder.h"
#include "FrontEnds/Terminal/Palette.h"
#include "FrontEnds/Terminal/TerminalScreen.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// What a terminal shows after the escapes: a tiny interpreter for the ones the screen sends.
std::vector<std::string> Replay(const std::string& escapes, int width, int height, std::vector<std::string> rows) {
    // Rows already given keep their text, so the escapes are applied on top of what was shown
    // before.
    rows.resize(static_cast<size_t>(height), std::string(static_cast<size_t>(width), ' '));
    int x = 0, y = 0;
    size_t i = 0;
    while (i < escapes.size()) {
        if (escapes[i] == '\x1b') {
            // Only H, J and m end a sequence here, so another kind would be read wrongly. The body
            // skips the two bytes of ESC and [: "\x1b[3;7H" gives "3;7", hence y = 2 and x = 6, as
            // terminals count from 1.
            size_t end = escapes.find_first_of("HJm", i);
            std::string body = escapes.substr(i + 2, end - i - 2);
            if (escapes[end] == 'H') {
                y = std::stoi(body.substr(0, body.find(';'))) - 1;
                x = std::stoi(body.substr(body.find(';') + 1)) - 1;
            } else if (escapes[end] == 'J') {
                for (auto& row : rows) row.assign(static_cast<size_t>(width), ' ');
            }
            // Style sequences (m) fall through to here and leave no trace, since only text is
            // compared.
            i = end + 1;
            continue;
        }
        // One byte fills one column and nothing wraps, so replayed screens must hold plain ASCII
        // and stay within the width.
        rows[static_cast<size_t>(y)][static_cast<size_t>(x++)] = escapes[i++];
    }
    return rows;
}

TEST(TerminalScreen, CutsTextAtItsEdges) {
    TerminalScreen screen(5, 2);
    // The result is the column after the whole text, 3 + 4 = 7, even though the cut falls at
    // column 5.
    EXPECT_EQ(screen.Put(3, 0, "abcd"), 7);
    screen.Put(-2, 1, "xyz");
    screen.Put(0, 5, "never");
    EXPECT_EQ(screen.RowText(0), "   ab");
    EXPECT_EQ(screen.RowText(1), "z    ");
}

TEST(TerminalScreen, TakesOneColumnPerCodePointAndHidesControlBytes) {
    TerminalScreen screen(6, 1);
    // The literal is split because a hex escape would otherwise swallow the following "b" as
    // another digit.
    screen.Put(0, 0, "\xe2\x97\x8f" "a\x1b" "b\xff");
    EXPECT_EQ(screen.At(0, 0).glyph, "\xe2\x97\x8f");
    EXPECT_EQ(screen.At(1, 0).glyph, "a");
    EXPECT_EQ(screen.At(2, 0).glyph, "\xc2\xb7"); // an escape byte would upset the terminal
    EXPECT_EQ(screen.At(3, 0).glyph, "b");
    EXPECT_EQ(screen.At(4, 0).glyph, "\xc2\xb7");
}

TEST(TerminalScreen, SendsOnlyWhatChanged) {
    TerminalScreen shown(10, 3), next(10, 3);
    shown.Put(0, 0, "level 1");
    shown.Put(0, 2, "moves 3");
    next = shown;
    // Equal screens give an empty string, without even a style reset.
    EXPECT_EQ(next.DiffFrom(shown), "");
    next.Put(6, 2, "2");
    const std::string diff = next.DiffFrom(shown);
    EXPECT_NE(diff.find("\x1b[3;7H"), std::string::npos);
    EXPECT_EQ(diff.find("level"), std::string::npos);
    std::vector<std::string> before = {shown.RowText(0), shown.RowText(1), shown.RowText(2)};
    std::vector<std::string> after = Replay(diff, 10, 3, before);
    EXPECT_EQ(after[2], "moves 2   ");
    EXPECT_EQ(after[0], "level 1   ");
}

TEST(TerminalScreen, RedrawsEverythingAfterAResize) {
    TerminalScreen shown(4, 1), next(6, 2);
    shown.Put(0, 0, "old!");
    next.Put(0, 1, "new");
    // The old text is still on the terminal after the resize, so row 0 comes out blank only if the
    // diff erases it.
    std::vector<std::string> after = Replay(next.DiffFrom(shown), 6, 2, {"old!  ", "      "});
    EXPECT_EQ(after[0], "      ");
    EXPECT_EQ(after[1], "new   ");
}

TEST(TerminalScreen, ChangesStyleOnlyBetweenCellsThatDiffer) {
    TerminalScreen shown(4, 1), next(4, 1);
    CellStyle red{196, -1, true};
    next.Put(0, 0, "ab", red);
    next.Put(2, 0, "c");
    const std::string diff = next.DiffFrom(shown);
    // One style sequence covers both "a" and "b"; the background of -1 adds no code. The fourth
    // column is blank on both screens and is not sent.
    EXPECT_EQ(diff, "\x1b[1;1H\x1b[0;1;38;5;196mab\x1b[0mc\x1b[0m");
}

struct KeyCase {
    const char* name;
    std::string bytes;
    std::vector<TerminalKey> keys;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

using Kind = TerminalKey::Kind;

class KeyDecoderTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoderTest, ReadsKeysFromRawBytes) { EXPECT_EQ(DecodeKeys(GetParam().bytes), GetParam().keys); }

// The byte after ESC decides: [ or O opens a sequence, a letter stands for itself, and nothing or
// another ESC means the Escape key. In "\x1b[1;5Cx" the sequence ends at C, so x is a key of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Bytes, KeyDecoderTest,
    ::testing::Values(KeyCase{"Letters", "1c", {{Kind::Character, "1"}, {Kind::Character, "c"}}},
                      KeyCase{"LoneEscape", "\x1b", {{Kind::Escape, ""}}},
                      KeyCase{"Arrows", "\x1b[A\x1bOB", {{Kind::Up, ""}, {Kind::Down, ""}}},
                      KeyCase{"PageKeys", "\x1b[5~\x1b[6~\x1b[3~", {{Kind::PageUp, ""}, {Kind::PageDown, ""}, {Kind::Other, ""}}},
                      KeyCase{"SequenceWithParameters", "\x1b[1;5Cx", {{Kind::Right, ""}, {Kind::Character, "x"}}},
                      KeyCase{"FunctionKeyIsNotALetter", "\x1b[15~", {{Kind::Other, ""}}},
                      KeyCase{"AltLetterReadsAsTheLetter", "\x1bq", {{Kind::Character, "q"}}},
                      KeyCase{"TwoEscapes", "\x1b\x1b", {{Kind::Escape, ""}, {Kind::Escape, ""}}},
                      KeyCase{"CutOffSequenceDropped", "\x1b[1;", {}},
                      KeyCase{"ControlKeys", "\x03\r\x7f\x01", {{Kind::Interrupt, ""}, {Kind::Enter, ""}, {Kind::Backspace, ""}, {Kind::Other, ""}}},
                      KeyCase{"Utf8Letter", "\xc3\xa9", {{Kind::Character, "\xc3\xa9"}}}),
    [](const auto& test) { return std::string(test.param.name); });

struct PaletteCase {
    Color color;
    int16_t index;
    friend void PrintTo(const PaletteCase& c, std::ostream* os) { *os << "palette " << c.index; }
};

class PaletteTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteTest, PicksTheNearestXtermColour) { EXPECT_EQ(PaletteIndex(GetParam().color), GetParam().index); }

// The colour cube starts at 16 and counts 36 per red step, 6 per green and 1 per blue, so full red
// is 16 + 5 * 36 = 196.
INSTANTIATE_TEST_SUITE_P(Colours, PaletteTest,
                         ::testing::Values(PaletteCase{Color::Black(), 16}, PaletteCase{Color::White(), 231},
                                           PaletteCase{Color::Red(), 196}, PaletteCase{Color(0, 0, 1), 21},
                                           // Greys fall on the grey ramp, which is finer than the cube's.
                                           PaletteCase{Color(0.5f, 0.5f, 0.5f), 244}, PaletteCase{Color(0.03f, 0.03f, 0.03f), 232},
                                           // Out-of-range channels are clamped.
                                           PaletteCase{Color(2.0f, -1.0f, 0.0f), 196}));

} // namespace
