/*
 * Checks that rich text markup is split into runs of styled text, and that tags which are not
 * understood stay in the text as written. Stripping and parsing are tested as free functions, then
 * through a Text label, which needs no scene here. The last test feeds random scraps of tags and
 * checks rules that hold for any input, tying the two functions together by the length of their
 * results.
 */
#include "Platform/UI/RichText.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <random>


using namespace Platform;

TEST(RichText, StripsTheTagsItKnowsAndKeepsEverythingElse) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // A tag is removed if it is known and its value is valid, and a closer if it has something to
    // close. A refused opener therefore leaves its closer in the text too, as with the bad colour
    // and the sizes "-3" and "big". Closers may come out of order, and an opener without a closer
    // is still removed.
    const Case cases[] = {
        {"plain words", "plain words"},
        {"Toggle Gizmos Visibility to <b>Off</b>", "Toggle Gizmos Visibility to Off"},
        {"<color=#FF0000>red</color>, <i>slanted</i>, <size=40>big</size>", "red, slanted, big"},
        {"<color=red>named</color> <color=\"#0F0\">quoted</color> <COLOR=#00FF0080>upper</COLOR>", "named quoted upper"},
        {"<b>left open", "left open"},
        {"<b><i>badly</b> nested</i>", "badly nested"},
        {"</b>closing with nothing open", "</b>closing with nothing open"},
        {"<u>unknown</u> <br>", "<u>unknown</u> <br>"},
        {"<color=#GGGGGG>bad colour</color>", "<color=#GGGGGG>bad colour</color>"},
        {"<size=-3>bad size</size><size=big>x</size>", "<size=-3>bad size</size><size=big>x</size>"},
        {"<b=1>value on bold</b>", "<b=1>value on bold</b>"},
        {"a < b > c", "a < b > c"},
        {"5 <3 and <<b>x</b>", "5 <3 and <x"},
        {"ends with <", "ends with <"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichTextTags(c.text), c.plain) << c.text;
}

TEST(RichText, RunsCarryTheStyleOfTheirTags) {
    TextStyle base;
    // White matters for the last check: the colour tag there names the base colour, so its run
    // merges with its neighbours.
    base.color = Color::White();
    base.size = 14;
    TextStyle red = base;
    red.color = Color(1, 0, 0, 1);
    TextStyle redBold = red;
    redBold.bold = true;
    TextStyle big = base;
    big.size = 40;
    TextStyle italic = base;
    italic.italic = true;
    TextStyle boldItalic = italic;
    boldItalic.bold = true;

    EXPECT_EQ(ParseRichText("a<color=#FF0000>b<b>c</b></color>d", base),
              (std::vector<TextRun>{{"a", base}, {"b", red}, {"c", redBold}, {"d", base}}));
    EXPECT_EQ(ParseRichText("<size=40>x</size>y", base), (std::vector<TextRun>{{"x", big}, {"y", base}}));
    // Closing bold inside italic leaves italic on; the stray closer at the end closes nothing.
    EXPECT_EQ(ParseRichText("<b><i>x</b>y</i>z</i>", base),
              (std::vector<TextRun>{{"x", boldItalic}, {"y", italic}, {"z</i>", base}}));
    // Neighbouring runs in the same style merge.
    EXPECT_EQ(ParseRichText("a<b></b>b<color=white>c</color>", base), (std::vector<TextRun>{{"abc", base}}));
}

TEST(RichText, LabelShowsMarkupOnlyWhenRichTextIsOn) {
    Text label;
    label.SetText("Last Action\n<b>Reset</b>");
    label.SetColor(Color::White());
    label.fontSize = 20;
    EXPECT_EQ(label.PlainText(), "Last Action\nReset");
    // Stops the test unless there are two runs, since the lines below read the second one.
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_TRUE(label.Runs()[1].style.bold);
    EXPECT_EQ(label.Runs()[1].style.size, 20.0f);

    // The field is changed directly, without setting the text again, so both the plain text and
    // the runs must take the new value into account when next asked.
    label.supportRichText = false;
    EXPECT_EQ(label.PlainText(), "Last Action\n<b>Reset</b>");
    EXPECT_EQ(label.Runs().size(), 1u);
}

TEST(RichText, AnyMarkupGivesWellFormedRuns) {
    // Scraps of tags in random order: whatever comes, runs are non-empty, neighbours
    // differ in style, and the text never grows.
    const char* pieces[] = {"<", ">", "/", "=", "b", "i", "color", "size", "#F00", "red", "12", "-1", "\"", "x", " "};
    // A fixed seed gives the same 3000 strings on each run, so a failure can be repeated.
    std::mt19937 random(20240601u);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        // Between 0 and 23 pieces, so the empty string comes up as well.
        int length = static_cast<int>(random() % 24);
        for (int k = 0; k < length; ++k) text += pieces[random() % std::size(pieces)];
        TextStyle base;
        std::vector<TextRun> runs = ParseRichText(text, base);
        size_t total = 0;
        for (size_t r = 0; r < runs.size(); ++r) {
            ASSERT_FALSE(runs[r].text.empty()) << text;
            if (r > 0) {
                // Equal neighbours would mean that two runs which belong together were not merged.
                ASSERT_FALSE(runs[r].style == runs[r - 1].style) << text;
            }
            total += runs[r].text.size();
        }
        ASSERT_LE(total, text.size()) << text;
        // Stripping must keep exactly as many characters as the runs hold together.
        ASSERT_EQ(StripRichTextTags(text).size(), total) << text;
    }
}
