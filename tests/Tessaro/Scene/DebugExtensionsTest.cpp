/*
 * Checks two colour helpers against tables of cases: one logs a line wrapped in a colour tag, the
 * other parses colour text. Each log case gets its own LogCapture, so its list must hold exactly
 * one entry. The parser reports success by its return value and the colour through an argument, so
 * both are compared.
 */
#include "Tessaro/Scene/ColorExtensions.h"
#include "Tessaro/Scene/DebugExtensions.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/EngineFixture.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::ColorExtensions;
using Tessaro::DebugExtensions;

TEST(DebugExtensions, ColouredLinesWrapTheTextInAnUpperCaseRgbTag) {
    struct Case {
        Color color;
        const char* line;
    };
    // Channels scale by 255 and round: 0.5 gives 127.5, written 80, and 0.25 gives 63.75, written
    // 40. A NaN channel is written as 00.
    const Case cases[] = {
        {Color(1, 0, 0, 1), "<color=#FF0000>Hi</color>"},
        {Color(0.5f, 0.25f, 1, 0), "<color=#8040FF>Hi</color>"}, // alpha is left out
        {Color(2, -1, 0.2f, 1), "<color=#FF0033>Hi</color>"},   // channels are clamped
        {Color(NAN, 1, 0, 1), "<color=#00FF00>Hi</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        DebugExtensions::Log(log, "Hi", c.color);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
        EXPECT_EQ(log.Entries()[0].text, c.line);
    }
}

TEST(ColorExtensions, TryGetColorGivesTheParsedColourOrLeavesItAlone) {
    struct Case {
        const char* text;
        bool ok;
        Color expected;
    };
    const Case cases[] = {
        {"#FF0000", true, Color(1, 0, 0, 1)},
        {"#00FF0080", true, Color(0, 1, 0, 128 / 255.0f)},
        {"white", true, Color::White()},
        {"#GG0000", false, Color::Magenta()},
        {"", false, Color::Magenta()},
    };
    const int subject = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Magenta matches no successful case, so a failed parse that wrote to the output would
        // show.
        Color color = Color::Magenta();
        EXPECT_EQ(ColorExtensions::TryGetColor(subject, c.text, color), c.ok);
        EXPECT_EQ(color, c.expected);
    }
}
