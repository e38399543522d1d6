#pragma once
// Sums the voices that are playing into an output buffer at the device's rate.
// Starting voices (main thread) and mixing (an audio callback thread) may
// happen at the same time; a small lock keeps them apart.
#include "Platform/Services/AudioClip.h"

#include <mutex>
#include <vector>

namespace Platform {

class AudioMixer {
public:
    // Past this many voices the oldest one is cut, so a burst of sounds cannot
    // make the audio callback miss its deadline.
    static constexpr int kMaxVoices = 32;

    explicit AudioMixer(int deviceRate = 48000);

    // Rates below 1 are taken as 1. Voices already playing keep their pitch.
    void SetDeviceRate(int rate);
    int DeviceRate() const;

    // Starts the clip from its beginning, on top of whatever plays. Returns
    // false, and starts nothing, when paused, without a clip, for an empty clip
    // or for a volume that is not above 0; a volume above 16 is taken as 16.
    bool Start(const AudioClipHandle& clip, float volume);

    // While paused the output is silent and the voices hold their place;
    // they go on from there when the pause ends.
    void SetPaused(bool paused);
    bool IsPaused() const;

    // Overwrites frames * channels floats at out, the same mono mix on every
    // channel of a frame, clamped to [-1, 1]. Voices that end are dropped.
    void Mix(float* out, int frames, int channels = 1);

    int ActiveVoices() const;
    void StopAll();

private:
    struct Voice {
        AudioClipHandle clip;
        double position; // in clip samples
        double step;     // clip samples per device frame
        float volume;
    };

    double StepFor(const AudioClip& clip) const;

    mutable std::mutex mutex_;
    int deviceRate_;
    bool paused_ = false;
    std::vector<Voice> voices_;
};

} // namespace Platform
