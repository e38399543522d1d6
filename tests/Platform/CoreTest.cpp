/*
 * Checks the log capture, the seeded random numbers and the frame clock. Random and Time keep
 * static state, so their tests seed or reset it before relying on it.
 */
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Log, CaptureSeesLinesInOrderWithLevels) {
    LogCapture capture;
    Log::Info("a");
    Log::Warning("b");
    Log::Error("c");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(capture.Lines(LogLevel::Warning), (std::vector<std::string>{"b"}));
}

TEST(Random, SameSeedSameSequenceAndBounds) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(-1.0f, 1.0f));
    Random::InitState(42);
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(first[i], Random::Range(-1.0f, 1.0f));
    // Seeding also zeroes the draw count: 200 numbers were drawn in all, 100 since the second
    // seed.
    EXPECT_EQ(Random::DrawCount(), 100u);

    for (int i = 0; i < 10000; ++i) {
        // The integer range leaves out its upper bound; the float range may return it.
        int v = Random::Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        float f = Random::Range(0.25f, 0.5f);
        EXPECT_GE(f, 0.25f);
        EXPECT_LE(f, 0.5f);
    }
    // An empty or reversed integer range gives the first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Time, ScaledAndUnscaledAdvance) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::Seconds(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledSeconds(), 0.1f);
    EXPECT_EQ(Time::FrameCount(), 1);
    // A negative scale is held at zero, so time cannot run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::Reset();
}
