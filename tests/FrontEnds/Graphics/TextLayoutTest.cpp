#include "FrontEnds/Graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

// Every glyph half an em wide; 0.8 em above the baseline, 0.2 below; "AV" kerns.
class FixedMetrics final : public FontMetrics {
public:
    float Advance(const GlyphStyle& s, char32_t) const override { return s.pixelSize * 0.5f; }
    // Only the pair A then V kerns, by a tenth of the size, so other texts have widths that are
    // plain multiples of the advance.
    float Kerning(const GlyphStyle& s, char32_t l, char32_t r) const override { return l == U'A' && r == U'V' ? -s.pixelSize * 0.1f : 0.0f; }
    float Ascent(const GlyphStyle& s) const override { return s.pixelSize * 0.8f; }
    float Descent(const GlyphStyle& s) const override { return -s.pixelSize * 0.2f; }
};

const FixedMetrics kMetrics;

std::vector<LayoutRun> Runs(std::string text, float size = 10.0f) { return {LayoutRun{std::move(text), {size, false, false}, Color::White()}}; }

// The placed glyphs of each line, as text.
std::vector<std::string> LineTexts(const TextBlock& block) {
    std::vector<std::string> lines;
    // No glyph has this baseline, so the first one opens a line and lines.back() is valid. Spaces
    // are not placed as glyphs and an empty line has none, so neither shows up in the result.
    float baseline = 1e9f;
    for (const PlacedGlyph& g : block.glyphs) {
        if (g.baseline != baseline) lines.emplace_back();
        baseline = g.baseline;
        lines.back() += static_cast<char>(g.codepoint);
    }
    return lines;
}

// The expected position for one anchor. Centred, the word starts at (100 - 20) / 2 = 40. At the
// top the baseline is 50 less the ascent of 8, which is 42; at the bottom it is the descent, 2; in
// the middle the line's lower edge is at 20, so the baseline is 22.
struct AlignmentCase {
    TextAnchor anchor;
    float firstX;    // a 4-letter word (20 px) in a 100 x 50 box
    float baseline;  // one line, 10 px high
    friend void PrintTo(const AlignmentCase& c, std::ostream* os) { *os << "anchor " << static_cast<int>(c.anchor); }
};

class TextAlignmentTest : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextAlignmentTest, PlacesTheLineWhereTheAnchorSays) {
    TextBlock block = LayoutText(Runs("word"), 100, 50, GetParam().anchor, kMetrics);
    ASSERT_EQ(block.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(block.glyphs[0].x, GetParam().firstX);
    EXPECT_FLOAT_EQ(block.glyphs[0].baseline, GetParam().baseline);
    // The fourth letter starts three advances of 5 pixels after the first.
    EXPECT_FLOAT_EQ(block.glyphs[3].x, GetParam().firstX + 15.0f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAnchor::UpperLeft, 0, 42}, AlignmentCase{TextAnchor::UpperCenter, 40, 42},
                                           AlignmentCase{TextAnchor::UpperRight, 80, 42}, AlignmentCase{TextAnchor::MiddleLeft, 0, 22},
                                           AlignmentCase{TextAnchor::MiddleCenter, 40, 22}, AlignmentCase{TextAnchor::MiddleRight, 80, 22},
                                           AlignmentCase{TextAnchor::LowerLeft, 0, 2}, AlignmentCase{TextAnchor::LowerCenter, 40, 2},
                                           AlignmentCase{TextAnchor::LowerRight, 80, 2}));

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << '"' << c.text << "\" in " << c.width; }
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksLinesWhereTheTextNoLongerFits) {
    EXPECT_EQ(LineTexts(LayoutText(Runs(GetParam().text), GetParam().width, 100, TextAnchor::UpperLeft, kMetrics)), GetParam().lines);
}

// "tap a tube" is ten characters with its spaces, so 50 pixels. At 45 the break leaves "tap a"
// (25) and "tube" (20); at 20 even "tap a" is too wide. At 30 six letters fit before a long word
// is split.
INSTANTIATE_TEST_SUITE_P(Wrapping, TextWrapTest,
                         ::testing::Values(WrapCase{"tap a tube", 50, {"tapatube"}},             // an exact fit: one line
                                           WrapCase{"tap a tube", 45, {"tapa", "tube"}},         // breaks at the last space
                                           WrapCase{"tap a tube", 20, {"tap", "a", "tube"}},     // inner spaces count
                                           WrapCase{"abcdefghij", 30, {"abcdef", "ghij"}},      // a word wider than the line breaks
                                           WrapCase{"one\ntwo", 100, {"one", "two"}},           // line breaks are kept
                                           WrapCase{"a\n\nb", 100, {"a", "b"}}));               // an empty line still takes room

TEST(TextLayout, EmptyLinesTakeTheirHeight) {
    TextBlock block = LayoutText(Runs("a\n\nb"), 100, 100, TextAnchor::UpperLeft, kMetrics);
    ASSERT_EQ(block.glyphs.size(), 2u);
    // The empty line lies between the two glyphs, so their baselines are two line heights apart,
    // and the block is three lines high.
    EXPECT_FLOAT_EQ(block.glyphs[0].baseline - block.glyphs[1].baseline, 20.0f);
    EXPECT_FLOAT_EQ(block.height, 30.0f);
}

TEST(TextLayout, CentresEachWrappedLineOnItsOwnWidth) {
    // The whole text is 35 pixels wide and wraps at 25. "ab" is 10 wide and starts at 7.5; "abcd"
    // is 20 wide and starts at 2.5. Glyph 2 is the first of the second line because the space is
    // not placed.
    TextBlock block = LayoutText(Runs("ab abcd"), 25, 100, TextAnchor::UpperCenter, kMetrics);
    ASSERT_EQ(block.lineWidths.size(), 2u);
    EXPECT_FLOAT_EQ(block.lineWidths[0], 10.0f); // the space before the break does not count
    EXPECT_FLOAT_EQ(block.glyphs[0].x, 7.5f);
    EXPECT_FLOAT_EQ(block.glyphs[2].x, 2.5f);
}

TEST(TextLayout, MixedSizesShareABaselineUnderTheTallestRun) {
    std::vector<LayoutRun> runs = {{"a", {10, false, false}, Color::White()}, {"B", {20, true, false}, Color::Red()}};
    TextBlock block = LayoutText(runs, 100, 40, TextAnchor::UpperLeft, kMetrics);
    ASSERT_EQ(block.glyphs.size(), 2u);
    // The ascent of the 20 pixel run, 16, sets the baseline for both; the 10 pixel run alone would
    // have put it at 32.
    EXPECT_FLOAT_EQ(block.glyphs[0].baseline, 40 - 16);
    EXPECT_EQ(block.glyphs[0].baseline, block.glyphs[1].baseline);
    EXPECT_EQ(block.glyphs[1].run, 1u);
    EXPECT_FLOAT_EQ(block.glyphs[1].x, 5.0f);
}

TEST(TextLayout, KerningMovesTheSecondLetterOnly) {
    TextBlock block = LayoutText(Runs("AV"), 100, 20, TextAnchor::UpperLeft, kMetrics);
    ASSERT_EQ(block.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(block.glyphs[0].x, 0.0f);
    // The advance of 5 less the kerning of 1; the line width shrinks by the same 1, from 10 to 9.
    EXPECT_FLOAT_EQ(block.glyphs[1].x, 4.0f);
    EXPECT_FLOAT_EQ(block.lineWidths[0], 9.0f);
}

// A label laid out again in the storage an earlier layout left must come out as
// if laid out afresh: no line, glyph or width of the earlier text stays behind.
TEST(TextLayout, ALayoutInReusedStorageMatchesAFreshOne) {
    struct Step {
        const char* text;
        float width, size;
    };
    // Long wrapped text, then shorter, then one with more lines than any before, then empty.
    const Step steps[] = {{"one two three four five", 40, 10}, {"ab", 100, 12},    {"a\nb\n\nc d e f g h", 20, 10},
                          {"AV AV", 18, 10},                    {"", 50, 10},      {"word", 100, 14}};
    // Declared outside the loop so that each step inherits what the one before left in them.
    LayoutScratch scratch;
    TextBlock reused;
    for (const Step& step : steps) {
        const std::vector<LayoutRun> runs = Runs(step.text, step.size);
        LayoutText(runs, step.width, 60, TextAnchor::MiddleCenter, kMetrics, scratch, reused);
        const TextBlock fresh = LayoutText(runs, step.width, 60, TextAnchor::MiddleCenter, kMetrics);
        EXPECT_EQ(LineTexts(reused), LineTexts(fresh)) << step.text;
        EXPECT_EQ(reused.lineWidths, fresh.lineWidths) << step.text;
        EXPECT_FLOAT_EQ(reused.height, fresh.height) << step.text;
        // Stops here on a mismatch, because the loop below indexes both lists by the fresh one's
        // count.
        ASSERT_EQ(reused.glyphs.size(), fresh.glyphs.size()) << step.text;
        for (size_t g = 0; g < fresh.glyphs.size(); ++g) {
            EXPECT_FLOAT_EQ(reused.glyphs[g].x, fresh.glyphs[g].x) << step.text << " glyph " << g;
            EXPECT_FLOAT_EQ(reused.glyphs[g].baseline, fresh.glyphs[g].baseline) << step.text << " glyph " << g;
        }
    }
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string codepoints;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesOrReplacesMalformedSequences) {
    std::vector<char32_t> decoded = DecodeUtf8(GetParam().bytes);
    // Comparing whole strings checks the number of replacements as well as their places.
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), GetParam().codepoints);
}

// Each byte that cannot be part of a valid sequence gives one U+FFFD, and decoding goes on at the
// next byte, so the z after a lone continuation survives. The surrogate bytes would decode to
// U+D800, and the last case to 0x110000, just past the highest code point.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Test,
    ::testing::Values(Utf8Case{"Ascii", "Ab", U"Ab"}, Utf8Case{"TwoBytes", "\xc3\xa9", U"\u00e9"},
                      Utf8Case{"ThreeBytes", "\xe2\x97\x8f", U"\u25cf"}, Utf8Case{"FourBytes", "\xf0\x9f\x8e\x88", U"\U0001F388"},
                      Utf8Case{"CutOff", "a\xe2\x97", U"a\uFFFD\uFFFD"}, Utf8Case{"Overlong", "\xc0\xaf", U"\uFFFD\uFFFD"},
                      Utf8Case{"Surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}, Utf8Case{"LoneContinuation", "\x80z", U"\uFFFDz"},
                      Utf8Case{"BeyondUnicode", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
