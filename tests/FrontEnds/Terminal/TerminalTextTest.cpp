/*
 * Checks the pieces that turn a picture into terminal output, with no terminal attached: messages
 * and control lines are broken to a given width, environment values are passed in as arguments,
 * and frames are drawn into TerminalScreen objects and compared as strings. A screen is filled
 * with Put, Fill or Box and then read back through DiffFrom, PlainLines or PlainRedraw. The colour
 * tests at the end work on indices into the terminal's 256-colour palette.
 */
#include "FrontEnds/Terminal/Palette.h"
#include "FrontEnds/Terminal/PlainRedraw.h"
#include "FrontEnds/Terminal/SpanWrap.h"
#include "FrontEnds/Terminal/TerminalDevice.h"
#include "FrontEnds/Terminal/TerminalFrame.h"

#include "UiLineText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iterator>

using namespace Platform;

namespace {

// Width is counted in glyphs, not bytes, and cast to int so that it compares with the signed
// widths in the tables.
int Columns(const std::string& text) { return static_cast<int>(SplitGlyphs(text).size()); }

TEST(TooSmallMessage, FitsTheScreenItIsShownOn) {
    struct Case {
        int width, height;
        const char* joined; // the lines read one after another
    };
    // The full sentence takes 34 columns, so it fits one line at 39 and wraps at 20. A 12 x 2
    // screen has only 24 cells, so the 16-column wording takes over, and at 5 columns "40x16" just
    // fits.
    const Case cases[] = {
        {39, 15, "Make the terminal at least 40 x 16"},
        {20, 5, "Make the terminal at least 40 x 16"},
        {12, 2, "At least 40 x 16"},
        {16, 1, "At least 40 x 16"},
        {5, 1, "40x16"},
        {3, 1, "40x"}, // nothing whole fits any more: cut, never outside the screen
        {10, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::vector<std::string> lines = TooSmallMessage(c.width, c.height);
        // A height of 0 allows no line at all, which leaves joined empty as the last row expects.
        EXPECT_LE(static_cast<int>(lines.size()), c.height);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(Columns(line), c.width) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, c.joined);
    }
}

TEST(TooSmallMessage, IsAllAFrameTooSmallShows) {
    TerminalScreen screen(20, 5);
    ContainerKeys keys;
    FrameKeys frame = ComposeTerminalFrame(screen, keys);
    EXPECT_TRUE(frame.board.empty());
    EXPECT_TRUE(frame.buttons.empty());
    std::string joined;
    for (const std::string& line : screen.PlainLines()) {
        // Left padding is cut off and blank rows are skipped, so the test holds wherever the
        // message is placed on the screen.
        const size_t b = line.find_first_not_of(' ');
        if (b != std::string::npos) joined += (joined.empty() ? "" : " ") + line.substr(b);
    }
    EXPECT_EQ(joined, "Make the terminal at least 40 x 16");
}

TEST(WrapSpans, BreaksBetweenSpansThenBetweenWords) {
    const UiLine controls = {{"Sound on", Color::White(), false, 's'}, {"  ", Color::Gray(), false, 0},
                             {"Buzz on", Color::White(), false, 'b'}, {"   ", Color::Gray(), false, 0},
                             {"Quit", Color::Gray(), false, 'q'}};
    struct Case {
        int width;
        std::vector<std::string> lines;
    };
    // Widths include the "[k] " prefix: 12 columns for Sound, 11 for Buzz, 8 for Quit. With the
    // 2-column gap the first two make 25 and fit in 26, while Quit would need 36. The gap at a
    // break is dropped, not carried to the next line.
    const Case cases[] = {
        {80, {"[s] Sound on  [b] Buzz on   [q] Quit"}},
        {26, {"[s] Sound on  [b] Buzz on", "[q] Quit"}},
        {12, {"[s] Sound on", "[b] Buzz on", "[q] Quit"}},
        // A button wider than the line keeps its key on its first line.
        {9, {"[s] Sound", "on", "[b] Buzz", "on", "[q] Quit"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        for (const UiLine& line : WrapSpans(controls, c.width)) {
            lines.push_back(Read(line));
            EXPECT_LE(SpansWidth(line), c.width) << lines.back();
        }
        EXPECT_EQ(lines, c.lines) << "width " << c.width;
    }
}

TEST(WrapSpans, NeverBreaksInsideOneButtonsWords) {
    struct Case {
        int width;
        std::vector<std::string> lines;
    };
    // The hint button: its label, its coin and its price read as one.
    const UiLine controls = {{"Sound", Color::White(), false, 's'}, {"  ", Color::Gray(), false, 0},
                             {"Hint", Color::White(), false, 'h'}, {" \xe2\x97\x8f", Color::White(), false, 0, true},
                             {" 25", Color::White(), false, 0, true}};
    // The trailing true in a span ties it to the span before it. The whole row is 9 + 2 + 13 = 24
    // columns, so at 20 the hint button moves down in one piece. At 10 its first two parts fill
    // the line exactly and only the price wraps.
    const Case cases[] = {
        {40, {"[s] Sound  [h] Hint \xe2\x97\x8f 25"}},
        {20, {"[s] Sound", "[h] Hint \xe2\x97\x8f 25"}},
        // Only a button wider than the whole line breaks, between its words.
        {10, {"[s] Sound", "[h] Hint \xe2\x97\x8f", "25"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        for (const UiLine& line : WrapSpans(controls, c.width)) lines.push_back(Read(line));
        EXPECT_EQ(lines, c.lines) << "width " << c.width;
    }
}

TEST(TerminalTraits, HonoursNoColorAndDumbTerminals) {
    struct Case {
        const char* term;
        const char* noColor;
        bool colour, plain;
    };
    // NO_COLOR takes away colour but leaves plain off; a dumb terminal changes both. A missing
    // TERM is treated like a capable one.
    const Case cases[] = {
        {"xterm-256color", nullptr, true, false},
        {"xterm-256color", "", true, false}, // an empty NO_COLOR asks for nothing
        {"xterm-256color", "1", false, false},
        {"dumb", nullptr, false, true},
        {nullptr, nullptr, true, false},
    };
    for (const Case& c : cases) {
        TerminalTraits traits = ReadTerminalTraits(c.term, c.noColor);
        EXPECT_EQ(traits.colour, c.colour) << (c.term ? c.term : "no TERM") << " / " << (c.noColor ? c.noColor : "unset");
        EXPECT_EQ(traits.plain, c.plain) << (c.term ? c.term : "no TERM");
    }
}

TEST(TerminalTraits, OnlyAUtf8LocaleGetsLineDrawing) {
    struct Case {
        const char *all, *ctype, *lang;
        bool utf8;
    };
    // The first variable that is set and not empty decides alone, in the order LC_ALL, LC_CTYPE,
    // LANG. In the last row POSIX in LC_CTYPE therefore beats a UTF-8 LANG.
    const Case cases[] = {
        {nullptr, nullptr, "en_GB.UTF-8", true},
        {nullptr, nullptr, "C.utf8", true},
        {nullptr, nullptr, "C", false},
        {nullptr, nullptr, nullptr, false},
        {"C", nullptr, "en_GB.UTF-8", false}, // LC_ALL wins
        {"", "de_DE.UTF-8", "C", true},       // an empty one counts as unset
        {nullptr, "POSIX", "en_GB.UTF-8", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleIsUtf8(c.all, c.ctype, c.lang), c.utf8)
            << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(TerminalScreen, AsciiOnlySendsNoByteAbove127) {
    TerminalScreen shown(24, 3), next(24, 3);
    shown.Fill(0, 0, 24, 3, {}, "x"); // every cell changes, so the whole frame goes
    next.Box(0, 0, 24, 3, {}, {});
    next.Put(1, 1, "\xe2\x97\x8f 25 Hint: 1 \xe2\x86\x92 2 \xe2\x80\x94", {});
    const std::string diff = next.DiffFrom(shown, true, true);
    // The cast matters where char is signed: a byte such as 0xe2 would be negative there and pass
    // the comparison.
    for (const char c : diff) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << diff;
    // Each symbol is replaced by a single character, so the text keeps its column count.
    EXPECT_NE(diff.find("o 25 Hint: 1 > 2 -"), std::string::npos) << diff;
}

TEST(TerminalScreen, SendsNoColourWhenAskedNot) {
    TerminalScreen shown(8, 2), next(8, 2);
    next.Put(0, 0, "red", {196, 16, true});
    next.Put(0, 1, "ball", {231, 21, false});
    const std::string diff = next.DiffFrom(shown, false);
    // 38;5 and 48;5 open the escape codes for a palette foreground and background.
    EXPECT_EQ(diff.find("38;5"), std::string::npos) << diff;
    EXPECT_EQ(diff.find("48;5"), std::string::npos) << diff;
    EXPECT_NE(diff.find("\x1b[0;1mred"), std::string::npos) << diff; // bold is no colour
}

TEST(TerminalScreen, PlainLinesAreAsciiWithoutTrailingBlanks) {
    TerminalScreen screen(12, 4);
    screen.Put(0, 0, "\xe2\x94\x82 R \xe2\x94\x82", {231, 196, true});
    // The literal is split around the 1 because a hex escape takes in every hex digit after it:
    // \x80 followed directly by 1 would read as \x801.
    screen.Put(0, 1, "\xe2\x94\x94\xe2\x94\x80" "1" "\xe2\x94\x80\xe2\x94\x98");
    screen.Put(2, 2, "\xe2\x97\x8f 100 \xc3\xa9");
    // Leading blanks stay, since they hold the column. The accented letter has no ASCII form here
    // and becomes a question mark, and the fourth row, where nothing was put, gives no entry.
    EXPECT_EQ(screen.PlainLines(), (std::vector<std::string>{"| R |", "+-1-+", "  o 100 ?"}));
}

TEST(PlainRedraw, PrintsAPictureOnceItHoldsStill) {
    TerminalScreen frame(6, 1);
    // The 3 is how many equal frames in a row it takes to print: the third call below prints, the
    // fourth stays silent.
    PlainRedraw redraw(3);
    frame.Put(0, 0, "one");
    EXPECT_EQ(redraw.Next(frame), "");
    EXPECT_EQ(redraw.Next(frame), "");
    EXPECT_EQ(redraw.Next(frame), "\r\none\r\n");
    EXPECT_EQ(redraw.Next(frame), ""); // unchanged: not again
    // Something in motion is not printed until it stops.
    for (const char* step : {"t", "tw", "two"}) {
        // Without Clear the old letters would show through: "t" over "one" would read "tne".
        frame.Clear();
        frame.Put(0, 0, step);
        EXPECT_EQ(redraw.Next(frame), "") << step;
    }
    // The last step of the loop was the first sight of "two", so this is the second and the next
    // call the third.
    EXPECT_EQ(redraw.Next(frame), "");
    EXPECT_EQ(redraw.Next(frame), "\r\ntwo\r\n");
}

TEST(BallPaletteIndex, TheGamesSixBallColoursStayFarApart) {
    // The colours of assets/game.json, as the terminal draws the balls.
    const Color balls[] = {*Color::ParseHtmlString("#FFFB0F"), *Color::ParseHtmlString("#EC4553"), *Color::ParseHtmlString("#0D92FE"),
                           *Color::ParseHtmlString("#7D45B1"), *Color::ParseHtmlString("#0DE0A0"), *Color::ParseHtmlString("#FB9631")};
    // The cube's coordinates of an index from 16 to 231.
    auto cube = [](int16_t index) { return std::array<int, 3>{(index - 16) / 36, (index - 16) / 6 % 6, (index - 16) % 6}; };
    for (size_t a = 0; a < std::size(balls); ++a)
        for (size_t b = a + 1; b < std::size(balls); ++b) {
            const int16_t first = BallPaletteIndex(balls[a]), second = BallPaletteIndex(balls[b]);
            // An assertion, not an expectation, because the cube arithmetic means nothing for an
            // index outside 16 to 231.
            ASSERT_GE(first, 16);
            ASSERT_LE(first, 231);
            // For 203, 187 splits into (5, 1, 1); for 209, 193 splits into (5, 2, 1). Their
            // distance is the sum of the differences, 1, which the limit below rejects.
            const auto p = cube(first), q = cube(second);
            int steps = 0;
            for (size_t i = 0; i < 3; ++i) steps += std::abs(p[i] - q[i]);
            // Red and orange came out one step apart (203 and 209) before.
            EXPECT_GE(steps, 2) << a << " vs " << b << ": " << first << " and " << second;
        }
}

TEST(TextPaletteIndex, KeepsBrightColoursAndHandsDarkOnesToTheTerminal) {
    // Pure red is 16 + 5 * 36 = 196; in the same way blue is 16 + 5 = 21 and white 16 + 215 = 231.
    EXPECT_EQ(TextPaletteIndex(Color(1, 0, 0, 1)), 196); // a lost level's moves
    EXPECT_EQ(TextPaletteIndex(Color(0, 0, 1, 1)), 21);
    // -1 is no palette index: it stands for leaving the colour to the terminal, here for a navy
    // that would be hard to read on a dark background.
    EXPECT_EQ(TextPaletteIndex(Color(0.1f, 0.13f, 0.22f, 1)), -1);
    EXPECT_EQ(TextPaletteIndex(Color::White()), 231);
}

} // namespace
