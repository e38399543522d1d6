/*
 * Keeps the playing voices in a list, oldest first, and sums them into the device's buffer. Start
 * appends a voice; Mix moves each position forward by its step and drops the voices that have
 * passed their last sample. One mutex guards the voices, the rate and the pause flag. StepFor
 * reads the rate without locking, so its callers hold the mutex.
 */
#include "Platform/Services/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr float kMaxVolume = 16.0f;
}

AudioMixer::AudioMixer(int deviceRate) : deviceRate_(std::max(deviceRate, 1)) {
    // Reserved up front so that mixing never allocates.
    voices_.reserve(kMaxVoices);
}

double AudioMixer::StepFor(const AudioClip& clip) const {
    // A 24000 Hz clip on a 48000 Hz device gives 0.5, so each clip sample spans two frames.
    return static_cast<double>(clip.SampleRate()) / static_cast<double>(deviceRate_);
}

void AudioMixer::SetDeviceRate(int rate) {
    std::lock_guard lock(mutex_);
    deviceRate_ = std::max(rate, 1);
    // Positions count clip samples, so they stay valid and just the step changes.
    for (Voice& v : voices_) v.step = StepFor(*v.clip);
}

int AudioMixer::DeviceRate() const {
    std::lock_guard lock(mutex_);
    return deviceRate_;
}

// The volume test is written as a negation so that NaN is refused too.
bool AudioMixer::Start(const AudioClipHandle& clip, float volume) {
    // A deferred clip is made by the first Mix that needs it, not here: a run without an
    // audio device never pays for it.
    if (!clip || clip->IsKnownEmpty() || !(volume > 0.0f)) return false;
    std::lock_guard lock(mutex_);
    if (paused_) return false;
    // Cutting the front voice first keeps the list within its reserved capacity.
    if (voices_.size() >= static_cast<size_t>(kMaxVoices)) voices_.erase(voices_.begin());
    voices_.push_back({clip, 0.0, StepFor(*clip), std::min(volume, kMaxVolume)});
    return true;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::IsPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::Mix(float* out, int frames, int channels) {
    if (out == nullptr || frames <= 0 || channels <= 0) return;
    const size_t count = static_cast<size_t>(frames);
    const size_t stride = static_cast<size_t>(channels);
    // Filled before the pause check, so a paused device gets silence and not stale data.
    std::fill(out, out + count * stride, 0.0f);

    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_) {
        // A deferred clip is generated here with the mutex held, so its function must not call
        // this mixer.
        const std::vector<float>& samples = v.clip->Samples();
        const size_t size = samples.size();
        for (size_t f = 0; f < count; ++f) {
            if (v.position >= static_cast<double>(size)) break;
            // Linear interpolation between neighbours; exact when the rates match.
            const size_t i = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            const float a = samples[i];
            // The last sample has no neighbour and is held. At position 2.25, samples 0.4 and 0.8
            // give 0.5.
            const float b = i + 1 < size ? samples[i + 1] : a;
            out[f * stride] += (a + (b - a) * frac) * v.volume;
            v.position += v.step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= static_cast<double>(v.clip->Samples().size()); });

    // Clamping waits for the full sum: 0.8 + 0.7 - 0.6 gives 0.9, where clamping after each voice
    // would give 0.4.
    for (size_t f = 0; f < count; ++f) {
        float& s = out[f * stride];
        s = std::clamp(s, -1.0f, 1.0f);
        for (size_t c = 1; c < stride; ++c) out[f * stride + c] = s;
    }
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

} // namespace Platform
