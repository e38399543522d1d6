/*
 * Holds samples that are given at once or made by the first call to Samples; both kinds pass
 * through Sanitize before they are read.
 */
#include "Platform/Services/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
void Sanitize(std::vector<float>& samples) {
    // The finite test is needed because clamp would let NaN through.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}
} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), samples_(std::move(samples)) {
    Sanitize(samples_);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::function<std::vector<float>()> generate)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), deferred_(std::make_shared<Deferred>()) {
    deferred_->generate = std::move(generate);
}

const std::vector<float>& AudioClip::Samples() const {
    // Threads arriving during generation wait for it to finish. If generate throws, the next call
    // tries again.
    if (deferred_)
        std::call_once(deferred_->once, [this] {
            if (deferred_->generate) samples_ = deferred_->generate();
            Sanitize(samples_);
        });
    return samples_;
}

} // namespace Platform
