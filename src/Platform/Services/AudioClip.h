#pragma once
// A short mono sound held in memory as float PCM.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class AudioClip {
public:
    // Samples outside [-1, 1] are clamped and non-finite ones become silence,
    // so mixing a clip can never produce NaN or runaway values. A sample rate
    // below 1 is taken as 1.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    float LengthSeconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

// How callers hold a clip: shared, so a clip outlives every voice still playing it.
using AudioClipHandle = std::shared_ptr<const AudioClip>;

} // namespace Platform
