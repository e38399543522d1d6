/*
 * Checks colours written as hex digits and read back from hex or from names, with unusable text
 * giving no value.
 */
#include "Platform/Math/Color.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Color, HtmlStringsConvertBothWays) {
    // Half of 255 is 127.5, which rounds up to 128, hex 80.
    EXPECT_EQ(Color::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(Color::ToHtmlStringRGBA(Color(0, 0, 1, 0)), "0000FF00");
    // Channels outside 0 to 1 are clamped before writing.
    EXPECT_EQ(Color::ToHtmlStringRGB(Color(2, -1, 0)), "FF0000");

    struct Case { const char* text; std::optional<Color> expected; };
    // Short forms double each digit, so the alpha 8 becomes hex 88, which is 136. Without alpha
    // digits the colour is opaque, and names ignore case.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#f00", Color(1, 0, 0, 1)},
        {"#00FF0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#0F08", Color(0, 1, 0, 136 / 255.0f)},
        {"red", Color(1, 0, 0, 1)},
        {"Orange", Color(1, 165 / 255.0f, 0, 1)},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
        {"notacolour", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = Color::ParseHtmlString(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_TRUE(*got == *c.expected) << c.text;
        }
    }
}

TEST(Color, NotANumberChannelWritesAsZero) {
    EXPECT_EQ(Color::ToHtmlStringRGBA(Color(NAN, 1, 0, NAN)), "00FF0000");
}
