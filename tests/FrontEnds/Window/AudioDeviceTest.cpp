// The speakers through SDL's dummy driver, which pulls the mix like a sound card
// without making a sound.
#include "FrontEnds/Window/AudioDevice.h"

#include "Platform/Services/Audio.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform;

namespace {

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, because SDL reads the variable when it starts its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::SetPaused(false);
        // Starting from the recorder gives the null check on Audio::Recorder its meaning: Open has
        // to replace it.
        Audio::UseRecording();
        if (!device.Open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    // Runs after a skipped SetUp too, so Close also meets a device that didn't open.
    void TearDown() override {
        device.Close();
        Audio::SetPaused(false);
        Audio::UseRecording();
    }
    AudioDevice device;
};

TEST_F(AudioDeviceTest, PlaysInsteadOfRecordingAndTakesTheDeviceRate) {
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(Audio::Recorder(), nullptr);
    EXPECT_GT(Audio::DeviceRate(), 0);
}

TEST_F(AudioDeviceTest, TheSoundSwitchPausesTheDevice) {
    device.Update();
    EXPECT_FALSE(device.Paused());
    Audio::SetPaused(true);
    // The switch reaches the device through Update, so each change is followed by one.
    device.Update();
    EXPECT_TRUE(device.Paused());
    Audio::SetPaused(false);
    device.Update();
    EXPECT_FALSE(device.Paused());
}

TEST_F(AudioDeviceTest, ClosingTwiceIsHarmless) {
    device.Close();
    device.Close();
    EXPECT_FALSE(device.IsOpen());
}

} // namespace
