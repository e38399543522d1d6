// The game's sound table: the shipped file, and files that lack a sound the game plays.
#include "Project/Game/GameSounds.h"
#include "Project/Scripts/Managers/SoundNumbers.h"

#include "Platform/Core/Application.h"
#include "Platform/Services/SoundSet.h"
#include "Platform/Services/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Platform;

namespace {

// A sound file whose sounds carry these names, numbered from 0.
std::string SoundsNamed(const std::vector<std::string>& names) {
    std::string entries;
    // A sound's number is its place in the list, so reordering the names is enough to put a name
    // at the wrong number.
    for (size_t i = 0; i < names.size(); ++i)
        entries += std::string(i ? "," : "") + R"({"number": )" + std::to_string(i) + R"(, "name": ")" + names[i] +
                   R"(", "layers": [{"wave": "sine", "duration": 0.01, "frequency": 440}]})";
    return R"({"sampleRate": 8000, "sounds": [)" + entries + "]}";
}

} // namespace

TEST(GameSounds, EightShortBoundedDistinctClipsThatRenderTheSameEveryTime) {
    auto clips = LoadGameSounds().Value();
    ASSERT_GE(clips.size(), 8u);
    // A second, separate load to compare with the first, sample for sample.
    auto again = LoadGameSounds().Value();
    for (size_t i = 0; i < clips.size(); ++i) {
        const AudioClip& clip = *clips[i];
        SCOPED_TRACE(clip.Name());
        ASSERT_FALSE(clip.Samples().empty());
        EXPECT_GT(clip.LengthSeconds(), 0.01f);
        EXPECT_LT(clip.LengthSeconds(), 2.0f);
        float peak = 0.0f;
        for (float s : clip.Samples()) {
            // Written as one condition so that a NaN sample fails too.
            ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.1f) << "too quiet to hear";
        // Ends in silence, so stopping does not click.
        EXPECT_LT(std::fabs(clip.Samples().back()), 0.01f);
        EXPECT_EQ(clip.Samples(), again[i]->Samples());
        // Comparing with earlier clips only covers each pair once: clip 3 is checked against 0, 1
        // and 2.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(clip.Samples(), clips[j]->Samples());
    }
}

TEST(GameSounds, AFileWithoutEverySoundAtItsNumberAndNameIsRefused) {
    std::vector<std::string> all(GameSound::kNames.begin(), GameSound::kNames.end());
    std::vector<std::string> swapped = all;
    // After the swap number 3 carries "refused", and the expected message names that number.
    std::swap(swapped[GameSound::Move], swapped[GameSound::Refused]);
    std::vector<std::string> extra = all;
    extra.push_back("chime");
    struct Case {
        std::vector<std::string> names;
        std::string error; // after the file's path; empty: it loads
    };
    // Sounds 0 to 8 are nine, so the list without its last name reports 8 found. The list with
    // "chime" added has ten and still loads: extra sounds at the end are accepted.
    const Case cases[] = {
        {{"beep"}, ": the game needs sounds 0 to 8, found 1"},
        {{all.begin(), all.end() - 1}, ": the game needs sounds 0 to 8, found 8"},
        {swapped, ": sound 3 must be \"move\", found \"refused\""},
        {all, ""},
        {extra, ""},
    };
    TempDir dir;
    // The assets path is shared by the whole process, so it is kept here and put back at the end.
    // The loop uses EXPECT rather than ASSERT, because leaving early would skip that and later
    // tests would look for assets in the temporary directory.
    const auto shipped = Application::AssetsPath();
    Application::SetAssetsPath(dir.Path());
    for (const Case& c : cases) {
        WriteWholeFile(dir / "sounds.json", SoundsNamed(c.names));
        auto clips = LoadGameSounds();
        if (clips) {
            // Reached by a case that should have been refused as well; its non-empty error then
            // fails the comparison.
            EXPECT_EQ(c.error, "") << "loaded";
            EXPECT_EQ(clips->size(), c.names.size());
        } else {
            EXPECT_EQ(clips.Error(), (dir / "sounds.json").string() + c.error);
        }
    }
    Application::SetAssetsPath(shipped);
}
