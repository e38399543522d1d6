/*
 * Checks the mixer sample by sample, then the static Audio service on top of it. Tests build short
 * clips, start them as voices and pull frames with Mix, comparing the output with sums worked out
 * by hand. Most mixers run at 1000 Hz, the default rate of MakeClip, so one output frame is one
 * clip sample. The service keeps its voices, pause flag and device rate between tests, so its
 * fixture resets them on both sides of a test.
 */
#include "Platform/Core/Log.h"
#include "Platform/Services/Audio.h"
#include "Platform/Services/AudioMixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::FloatEq;
using ::testing::FloatNear;

namespace {

AudioClipHandle MakeClip(std::vector<float> samples, int rate = 1000, std::string name = "clip") {
    return std::make_shared<const AudioClip>(std::move(name), rate, std::move(samples));
}

std::vector<float> Ramp(int count) {
    std::vector<float> out;
    // Sample i has the value i / 10, so an output value tells which position was read: 0.3 is
    // sample 3. Counts above 11 would exceed 1 and be clamped by the clip.
    for (int i = 0; i < count; ++i) out.push_back(static_cast<float>(i) / 10.0f);
    return out;
}

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    // Filled with 99, which no mix can produce, so a frame that Mix left unwritten would show.
    std::vector<float> out(static_cast<size_t>(frames), 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

} // namespace

TEST(AudioClip, KeepsSamplesInRangeAndKnowsItsLength) {
    AudioClip clip("c", 4, {0.5f, 2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -0.25f});
    // Finite values are clamped to -1..1, while NaN and infinity become silence. Six samples at 4
    // Hz last 1.5 s.
    EXPECT_THAT(clip.Samples(), ElementsAre(0.5f, 1.0f, -1.0f, 0.0f, 0.0f, -0.25f));
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), 1.5f);
    // A rate of 0 is raised to 1, so the rate can be divided by.
    EXPECT_EQ(AudioClip("zero rate", 0, {0.0f}).SampleRate(), 1);
}

TEST(AudioMixer, OverlappingVoicesSumAndTheSumIsClamped) {
    AudioMixer mixer(1000);
    auto quarter = MakeClip(std::vector<float>(10, 0.25f));
    ASSERT_TRUE(mixer.Start(quarter, 1.0f));
    ASSERT_TRUE(mixer.Start(quarter, 0.5f));
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    // 0.25 * 1.0 + 0.25 * 0.5 = 0.375. These ten frames use up both voices, so the next ones start
    // on an empty mixer.
    EXPECT_THAT(MixFrames(mixer, 10), Each(FloatEq(0.375f)));

    auto loud = MakeClip(std::vector<float>(4, 0.8f));
    mixer.Start(loud, 1.0f);
    mixer.Start(loud, 1.0f);
    // A volume above 1 amplifies. The clamp applies to the finished sum: limiting this voice to -1
    // first would give 0.8 + 0.8 - 1 = 0.6 instead.
    mixer.Start(MakeClip(std::vector<float>(4, -0.8f)), 4.0f);
    // 0.8 + 0.8 - 3.2 = -1.6
    EXPECT_THAT(MixFrames(mixer, 4), Each(FloatEq(-1.0f)));
}

TEST(AudioMixer, FinishedVoicesAreDroppedAndLeaveSilence) {
    AudioMixer mixer(1000);
    mixer.Start(MakeClip(std::vector<float>(100, 0.5f)), 1.0f);
    mixer.Start(MakeClip(std::vector<float>(30, 0.25f)), 1.0f);

    auto first = MixFrames(mixer, 60);
    // The 30-sample voice ended inside this block; frame 29 is the last that has both, 0.5 + 0.25.
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_FLOAT_EQ(first[29], 0.75f);
    EXPECT_FLOAT_EQ(first[30], 0.5f);

    auto second = MixFrames(mixer, 60);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    // The long voice had 100 - 60 = 40 samples left, so frame 39 is its last and the rest is
    // silence.
    EXPECT_FLOAT_EQ(second[39], 0.5f);
    EXPECT_THAT(std::vector<float>(second.begin() + 40, second.end()), Each(0.0f));
}

TEST(AudioMixer, PauseSilencesHoldsAndResumes) {
    AudioMixer mixer(1000);
    auto ramp = MakeClip(Ramp(10));
    mixer.Start(ramp, 1.0f);
    EXPECT_THAT(MixFrames(mixer, 3), ElementsAre(0.0f, FloatEq(0.1f), FloatEq(0.2f)));

    mixer.SetPaused(true);
    EXPECT_TRUE(mixer.IsPaused());
    EXPECT_THAT(MixFrames(mixer, 3), Each(0.0f));
    EXPECT_FALSE(mixer.Start(ramp, 1.0f)) << "a one-shot started while paused must not play later";
    EXPECT_EQ(mixer.ActiveVoices(), 1);

    mixer.SetPaused(false);
    // Continues at sample 3. Had the pause let time run on, the three silent frames would have
    // moved it to 0.6.
    EXPECT_THAT(MixFrames(mixer, 3), ElementsAre(FloatEq(0.3f), FloatEq(0.4f), FloatEq(0.5f)));
}

TEST(AudioMixer, ResamplesToTheDeviceRate) {
    AudioMixer mixer(1000);
    mixer.Start(MakeClip({0.0f, 0.2f, 0.4f, 0.6f}, 500), 1.0f);
    // At half the device rate the voice moves half a sample per frame, and values between samples
    // are interpolated: frame 1 is midway between 0 and 0.2. Frame 7 stands at position 3.5, past
    // the last sample, and holds 0.6. Four samples therefore fill eight frames.
    EXPECT_THAT(MixFrames(mixer, 10),
                ElementsAre(0.0f, FloatEq(0.1f), FloatEq(0.2f), FloatEq(0.3f), FloatEq(0.4f), FloatEq(0.5f),
                            FloatEq(0.6f), FloatEq(0.6f), 0.0f, 0.0f));
    EXPECT_EQ(mixer.ActiveVoices(), 0);

    // A voice already playing keeps its pitch when the device rate changes.
    mixer.Start(MakeClip(Ramp(8), 1000), 1.0f);
    MixFrames(mixer, 2);
    mixer.SetDeviceRate(2000);
    // Two frames brought the voice to sample 2. At 2000 Hz it advances by 0.5 per frame, giving
    // 0.2, 0.25, 0.3.
    EXPECT_THAT(MixFrames(mixer, 3), ElementsAre(FloatEq(0.2f), FloatEq(0.25f), FloatEq(0.3f)));
}

TEST(AudioMixer, EveryChannelOfAFrameGetsTheMix) {
    AudioMixer mixer(1000);
    mixer.Start(MakeClip({0.5f, -0.5f}), 1.0f);
    std::vector<float> stereo(6, 99.0f);
    // Three frames of two channels fill six floats, interleaved; the buffer must hold frames times
    // channels.
    mixer.Mix(stereo.data(), 3, 2);
    EXPECT_THAT(stereo, ElementsAre(0.5f, 0.5f, -0.5f, -0.5f, 0.0f, 0.0f));
}

TEST(AudioMixer, StartsThatCannotBeHeardAreRefused) {
    struct Case {
        const char* name;
        AudioClipHandle clip;
        float volume;
    };
    // NaN has its own case because it compares false with everything, so a plain "volume <= 0"
    // check would let it through.
    const Case cases[] = {
        {"no clip", nullptr, 1.0f},
        {"empty clip", MakeClip({}), 1.0f},
        {"zero volume", MakeClip({0.5f}), 0.0f},
        {"negative volume", MakeClip({0.5f}), -1.0f},
        {"NaN volume", MakeClip({0.5f}), std::numeric_limits<float>::quiet_NaN()},
    };
    AudioMixer mixer(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(mixer.Start(c.clip, c.volume));
        EXPECT_EQ(mixer.ActiveVoices(), 0);
    }
    // An absurd volume is capped, so the mix stays finite.
    mixer.Start(MakeClip({0.01f}), std::numeric_limits<float>::infinity());
    // 0.01 comes out as 0.16, so the volume was capped at 16.
    EXPECT_THAT(MixFrames(mixer, 1), ElementsAre(FloatEq(0.16f)));
}

TEST(AudioMixer, TooManyVoicesCutTheOldest) {
    AudioMixer mixer(1000);
    mixer.Start(MakeClip(std::vector<float>(4, 0.5f)), 1.0f);
    // One voice more than there is room for, so the 0.5 voice started first must go. What remains
    // is 32 * 0.01 = 0.32; had it stayed, the sum would be about 0.81. The expected value depends
    // on kMaxVoices being 32.
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) mixer.Start(MakeClip(std::vector<float>(4, 0.01f)), 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
    EXPECT_THAT(MixFrames(mixer, 1), ElementsAre(FloatNear(0.32f, 1e-5f)));
}

TEST(AudioMixer, MixingOnAnotherThreadWhileStarting) {
    AudioMixer mixer(48000);
    auto clip = MakeClip(std::vector<float>(64, 0.01f));
    std::atomic<bool> done{false};
    // Plays the part of the audio device, pulling stereo blocks while the main thread adds voices
    // and toggles the pause.
    std::thread device([&] {
        std::vector<float> buffer(256);
        while (!done) {
            mixer.Mix(buffer.data(), 128, 2);
            // A failed ASSERT returns from this lambda only, which ends the thread; the join below
            // still works.
            for (float s : buffer) ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
        }
    });
    for (int i = 0; i < 5000; ++i) {
        mixer.Start(clip, 1.0f);
        // Pauses at 0, 200, 400 and so on, and resumes at 100, 300, 500, so starts are tried in
        // both states.
        if (i % 100 == 0) mixer.SetPaused(i % 200 == 0);
    }
    done = true;
    // The thread uses mixer, clip and done by reference or alongside them, so it must be over
    // before they go out of scope.
    device.join();
    EXPECT_LE(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
}

class AudioService : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::StopAll();
        Audio::SetPaused(false);
        Audio::SetDeviceRate(1000);
        recorder_ = Audio::UseRecording();
    }
    void TearDown() override {
        Audio::StopAll();
        Audio::SetPaused(false);
        Audio::SetDeviceRate(48000);
    }
    std::shared_ptr<RecordingAudio> recorder_;
};

TEST_F(AudioService, OneShotsAreRecordedWithWhetherTheyWereHeard) {
    auto pop = MakeClip(std::vector<float>(4, 0.5f), 1000, "pop");
    auto win = MakeClip(std::vector<float>(4, 0.25f), 1000, "win");

    Audio::PlayOneShot(pop);
    Audio::SetPaused(true);
    Audio::PlayOneShot(win, 0.5f);
    Audio::SetPaused(false);
    Audio::PlayOneShot(win, 0.0f);

    EXPECT_EQ(Audio::Recorder(), recorder_);
    // The last field tells whether the one-shot was heard: a pause and a zero volume both make it
    // false, yet the call is still recorded.
    EXPECT_EQ(recorder_->TakePlays(), (std::vector<AudioPlay>{
                                          {"pop", 1.0f, true}, {"win", 0.5f, false}, {"win", 0.0f, false}}));
    EXPECT_TRUE(recorder_->Plays().empty());

    // Only the pop was heard; the one-shot of the pause never plays.
    std::vector<float> out(6);
    Audio::Mix(out.data(), 6);
    EXPECT_THAT(out, ElementsAre(0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f));
}

TEST_F(AudioService, OneShotWithoutClipWarns) {
    LogCapture capture;
    Audio::PlayOneShot(nullptr);
    EXPECT_EQ(capture.Lines(LogLevel::Warning), std::vector<std::string>{"PlayOneShot was called without a clip"});
    // A call without a clip leaves a warning but no record, unlike one that is merely silent.
    EXPECT_TRUE(recorder_->Plays().empty());
    EXPECT_EQ(Audio::ActiveVoices(), 0);
}
