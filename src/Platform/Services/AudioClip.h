#pragma once
// A short mono sound held in memory as float PCM.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

class AudioClip {
public:
    // Samples outside [-1, 1] are clamped and non-finite ones become silence,
    // so mixing a clip can never produce NaN or runaway values. A sample rate
    // below 1 is taken as 1.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip whose samples are made the first time they are needed (from any
    // thread, once), so a run that never mixes audio never pays for making them.
    AudioClip(std::string name, int sampleRate, std::function<std::vector<float>()> generate);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const;
    // True when the clip is known to hold no sample without making a deferred one.
    bool IsKnownEmpty() const { return !deferred_ && samples_.empty(); }
    float LengthSeconds() const { return static_cast<float>(Samples().size()) / static_cast<float>(sampleRate_); }

private:
    struct Deferred {
        std::once_flag once;
        std::function<std::vector<float>()> generate;
    };
    std::string name_;
    int sampleRate_;
    mutable std::vector<float> samples_;
    std::shared_ptr<Deferred> deferred_;
};

// How callers hold a clip: shared, so a clip outlives every voice still playing it.
using AudioClipHandle = std::shared_ptr<const AudioClip>;

} // namespace Platform
