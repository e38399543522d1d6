/*
 * These tests pin down how the debug overlay's settings come out of JSON. Complete, partial and
 * unusable input is tried: a partial object is filled up with defaults field by field, while one
 * unusable value discards the whole text. Load reads below the assets path, a global setting that
 * one test redirects and puts back, and Parse takes its text directly. A LogCapture is set up
 * before each call so the warnings can be counted.
 */
#include "Tessaro/Debugging/GUIDebugSettings.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::RectOffset;
using Tessaro::GUIDebugSettings;

namespace {

TEST(GUIDebugSettings, TheShippedResourceGivesTheOverlaysSizesAndStyle) {
    LogCapture log;
    GUIDebugSettings s = GUIDebugSettings::Load();
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
    EXPECT_EQ(s.guiItemHeight, 72.0f);
    EXPECT_EQ(s.guiItemWidth, 144.0f);
    EXPECT_EQ(s.guiStyle.fontSize, 24);
    EXPECT_EQ(s.guiStyle.padding, RectOffset(8, 8, 6, 6));
    EXPECT_EQ(s.guiStyle.margin, RectOffset(4, 4, 2, 2));
}

TEST(GUIDebugSettings, FieldsLeftOutKeepTheirDefaults) {
    LogCapture log;
    GUIDebugSettings s = GUIDebugSettings::Parse(R"({"guiItemWidth": 200, "guiStyle": {"margin": {"left": 3}}})");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(s.guiItemWidth, 200.0f);
    EXPECT_EQ(s.guiItemHeight, 72.0f);
    EXPECT_EQ(s.guiStyle.fontSize, 24);
    EXPECT_EQ(s.guiStyle.margin, RectOffset(3, 0, 0, 0));
}

TEST(GUIDebugSettings, UnusableTextGivesTheDefaultsAndAWarning) {
    // The list runs from text that is no JSON, through a wrong root type, to members of wrong type
    // or range. 1e300 is too large for a float, and 18446744073709551615 is 2^64 - 1, which would
    // turn into a plausible -1 if it were narrowed unchecked.
    const std::vector<std::string> texts = {
        "",
        "{",
        "[72, 144]",
        R"({"guiItemHeight": "tall"})",
        R"({"guiItemHeight": -1})",
        R"({"guiItemWidth": 1e300})",
        R"({"guiStyle": 24})",
        R"({"guiStyle": {"fontSize": 24.5}})",
        R"({"guiStyle": {"fontSize": 99999999999}})",
        R"({"guiStyle": {"fontSize": 18446744073709551615}})",
        R"({"guiStyle": {"padding": [1, 2, 3, 4]}})",
        R"({"guiStyle": {"border": {"left": -99999999999}}})",
    };
    for (const std::string& text : texts) {
        LogCapture log;
        EXPECT_EQ(GUIDebugSettings::Parse(text), GUIDebugSettings{}) << text;
        ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u) << text;
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test.
        EXPECT_EQ(log.Lines(LogLevel::Warning)[0].rfind("GUIDebugSettings: ", 0), 0u) << log.Lines()[0];
    }
}

TEST(GUIDebugSettings, AMissingResourceGivesTheDefaultsAndAWarning) {
    const auto saved = Platform::Application::AssetsPath();
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto empty = std::filesystem::temp_directory_path() / ("stackpop-no-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    Platform::Application::SetAssetsPath(empty);
    LogCapture log;
    GUIDebugSettings s = GUIDebugSettings::Load();
    Platform::Application::SetAssetsPath(saved);
    std::filesystem::remove_all(empty);

    EXPECT_EQ(s, GUIDebugSettings{});
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{"GUIDebugSettings: resource not found; using the defaults"});
}

} // namespace
