/*
 * Feeds the counter frames of a chosen length and reads back the text and colour it writes to its
 * label. The counter keeps a running average that moves a tenth of the way to each new frame time,
 * and both the readout and its colour come from that average. Tests of a steady rate therefore run
 * many frames first, while others call the static formatting and colour functions directly.
 */
#include "FPSCounter/Runtime/FPSCounter.h"

#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Tessaro/Debugging/CommaCulture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::FPSCounter;

namespace {

class FPSCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        GameObject& labels = GameObject::Create("labels");
        fps_ = labels.AddComponent<Text>();
        level_ = GameObject::Create("level").AddComponent<Text>();
        counter_ = GameObject::Create("counter").AddComponent<FPSCounter>();
        counter_->SetLabels(fps_, level_);
    }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }

    Ref<Text> fps_;
    Ref<Text> level_;
    Ref<FPSCounter> counter_;
};

TEST_F(FPSCounterTest, ASteadyFrameTimeSettlesOnItsReadoutAndColour) {
    struct Case {
        float frameTime;
        const char* text;
        Color color;
    };
    const std::vector<Case> cases = {
        {1.0f / 60.0f, "MS: 16.7\nFPS:  60", FPSCounter::GreenColor},
        {0.020f, "MS: 20.0\nFPS:  50", FPSCounter::GreenColor},
        {0.030f, "MS: 30.0\nFPS:  33", FPSCounter::OrangeColor},
        {0.050f, "MS: 50.0\nFPS:  20", FPSCounter::RedColor},
    };
    for (const Case& c : cases) {
        // Starts again with a new counter, so each case averages from zero and not from the
        // previous case's frame time.
        SetUp();
        // What is left of the starting error is 0.9 to the power of 300, far below the one decimal
        // shown.
        Frames(300, c.frameTime);
        EXPECT_EQ(fps_->GetText(), c.text) << c.frameTime;
        EXPECT_EQ(fps_->GetColor(), c.color) << c.frameTime;
    }
}

TEST_F(FPSCounterTest, TheAverageStartsFromZeroSoTheFirstFrameShowsTenTimesTheRate) {
    // The average is 0.1 x 0.020 = 0.002 s, which reads as 2.0 ms and 500 frames a second. The
    // second frame adds a tenth of the remaining 0.018, giving 0.0038.
    Frames(1, 0.020f);
    EXPECT_EQ(fps_->GetText(), "MS: 2.0\nFPS:  500");
    Frames(1, 0.020f);
    EXPECT_FLOAT_EQ(counter_->SmoothedDeltaTime(), 0.0038f) << "error shrinks by 0.9 per frame";
}

TEST_F(FPSCounterTest, ColourThresholdsAreStrict) {
    struct Case {
        float fps;
        Color color;
    };
    const std::vector<Case> cases = {
        {0.0f, FPSCounter::RedColor},       {24.99f, FPSCounter::RedColor},
        {25.0f, FPSCounter::OrangeColor},   {34.99f, FPSCounter::OrangeColor},
        {35.0f, FPSCounter::GreenColor},    {std::numeric_limits<float>::infinity(), FPSCounter::GreenColor},
    };
    for (const Case& c : cases) EXPECT_EQ(FPSCounter::ColorFor(c.fps), c.color) << c.fps;
    EXPECT_EQ(FPSCounter::RedColor, Color(1, 0.2f, 0.2f, 1));
    EXPECT_EQ(FPSCounter::OrangeColor, Color(1, 0.63f, 0.18f, 1));
    EXPECT_EQ(FPSCounter::GreenColor, Color(0.23f, 1, 0.2f, 1));
}

TEST_F(FPSCounterTest, TheGamesTimeScaleDoesNotChangeTheReadout) {
    Frames(300, 1.0f / 60.0f);
    const std::string steady = fps_->GetText();
    for (float scale : {0.0f, 0.25f, 3.0f}) {
        Time::SetTimeScale(scale);
        // Enough frames to show a dependence: at scale 0, an average of scaled time would shrink
        // to about 4% of its value.
        Frames(30, 1.0f / 60.0f);
        EXPECT_EQ(fps_->GetText(), steady) << "time scale " << scale;
    }
}

TEST_F(FPSCounterTest, ReadoutFollowsTheCulture) {
    // Needs a name: an unnamed temporary would be gone before the next line formats its number.
    ScopedCommaCulture comma;
    EXPECT_EQ(FPSCounter::ReadoutFor(1.0f / 60.0f), "MS: 16,7\nFPS:  60");
}

TEST_F(FPSCounterTest, ZeroLengthFramesDoNotBreakTheReadout) {
    // The average stays at zero, so the rate is infinite. It is shown as a word and counts as
    // above the green threshold.
    Frames(3, 0.0f);
    EXPECT_EQ(fps_->GetText(), "MS: 0.0\nFPS:  Infinity");
    EXPECT_EQ(fps_->GetColor(), FPSCounter::GreenColor);
}

TEST_F(FPSCounterTest, LevelNameGoesToTheOptionalLabel) {
    counter_->UpdateLevelText("Level 7");
    EXPECT_EQ(level_->GetText(), "Level 7");
    counter_->UpdateLevelText(nullptr);
    EXPECT_EQ(level_->GetText(), "");

    // Leaves out the second label, which detaches level_. Its text stays empty below, which shows
    // that "Level 8" was not written to it.
    counter_->SetLabels(fps_);
    counter_->UpdateLevelText("Level 8"); // no label: nothing to do
    Frames(1, 0.02f);
    EXPECT_EQ(level_->GetText(), "");
}

} // namespace
