/*
 * Turns a recipe of layered waveforms or noise into one clip of float samples. Synthesize first
 * runs CheckRecipe, which rejects values the rendering maths cannot take, then sizes a zeroed
 * buffer to the latest layer end and has RenderLayer add each layer into it. Gain and peak
 * limiting come last, over the finished mix. Oscillator phases, filter memory and noise state are
 * local to one RenderLayer call, so layers meet only in the buffer.
 */
#include "Platform/Services/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform {

namespace {

constexpr float kMaxFrequency = 20000.0f;
constexpr float kMaxChordSemitones = 48.0f;
constexpr float kMaxVolume = 4.0f;
constexpr float kPeak = 0.95f;
constexpr double kTwoPi = 6.283185307179586;

// Written so that NaN fails every range test.
bool Within(float value, float low, float high) { return value >= low && value <= high; }

// Small, fast and the same everywhere, unlike std::rand; also keeps synthesis
// away from the game's shared generator, whose draw counts are part of its rules.
class NoiseSource {
public:
    // A state of zero would stay zero through the shifts and xors below, giving a constant -1, so
    // seed 0 is swapped for a fixed nonzero value.
    explicit NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
    }

private:
    uint32_t state_;
};

float Oscillator(Waveform wave, double phase) {
    switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
    // Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
    case Waveform::Triangle: return static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
    case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise: return 0.0f;
    }
    return 0.0f;
}

// Attack rises from 0 to 1, then decay falls towards sustain; with no decay the level jumps
// straight to sustain. Release is measured back from the layer's end and multiplies whatever level
// is current, so it may overlap the other stages.
float EnvelopeLevel(const Envelope& e, float t, float duration) {
    float level;
    if (e.attack > 0.0f && t < e.attack) {
        level = t / e.attack;
    } else if (e.decay > 0.0f) {
        // exp(-5) is below 1%: the fall has all but reached sustain after decay seconds.
        level = e.sustain + (1.0f - e.sustain) * std::exp(-5.0f * (t - e.attack) / e.decay);
    } else {
        level = e.sustain;
    }
    float untilEnd = duration - t;
    // With duration 0.07 and release 0.015, t = 0.0625 leaves 0.0075 seconds, which halves the
    // level.
    if (e.release > 0.0f && untilEnd < e.release) level *= std::max(untilEnd, 0.0f) / e.release;
    return level;
}

std::string CheckLayer(const SoundLayer& layer, int sampleRate) {
    if (!Within(layer.start, 0.0f, kMaxSoundSeconds)) return "start must be within [0, 10] seconds";
    if (!(layer.duration > 0.0f)) return "duration must be above 0";
    // Also turns away an infinite duration, which passes the test above.
    if (!(layer.start + layer.duration <= kMaxSoundSeconds)) return "ends after 10 seconds";
    if (layer.wave != Waveform::Noise) {
        if (!(layer.frequency > 0.0f && layer.frequency <= kMaxFrequency)) return "frequency must be within (0, 20000] Hz";
        if (layer.frequencyEnd != 0.0f && !(layer.frequencyEnd > 0.0f && layer.frequencyEnd <= kMaxFrequency))
            return "frequencyEnd must be 0 or within (0, 20000] Hz";
    }
    if (layer.chord.empty()) return "chord needs at least one note";
    for (float note : layer.chord)
        if (!Within(note, -kMaxChordSemitones, kMaxChordSemitones)) return "chord notes must be within [-48, 48] semitones";
    if (!Within(layer.volume, 0.0f, kMaxVolume)) return "volume must be within [0, 4]";
    const Envelope& e = layer.envelope;
    if (!Within(e.attack, 0.0f, kMaxSoundSeconds) || !Within(e.decay, 0.0f, kMaxSoundSeconds) ||
        !Within(e.release, 0.0f, kMaxSoundSeconds) || !Within(e.sustain, 0.0f, 1.0f))
        return "envelope times must be within [0, 10] seconds and sustain within [0, 1]";
    if (!Within(layer.lowpass, 0.0f, static_cast<float>(sampleRate))) return "lowpass must be within [0, sample rate] Hz";
    return {};
}

void RenderLayer(const SoundLayer& layer, int sampleRate, std::vector<float>& out) {
    const double rate = sampleRate;
    const size_t first = static_cast<size_t>(std::lround(layer.start * rate));
    // Start and duration round separately and can overshoot the rounded end: 10.5 and 20.5 samples
    // become 11 + 21 = 32, while their sum is 31. The spare sample Synthesize allocates covers
    // this, and the min keeps writes inside the buffer.
    const size_t count = std::min(static_cast<size_t>(std::lround(layer.duration * rate)), out.size() - first);
    const bool sweeps = layer.wave != Waveform::Noise && layer.frequencyEnd > 0.0f;
    const double sweepRatio = sweeps ? static_cast<double>(layer.frequencyEnd) / layer.frequency : 1.0;
    // Averages the chord's notes, so adding notes cannot push the raw signal past 1.
    const float noteScale = 1.0f / static_cast<float>(layer.chord.size());
    // Weight of a one-pole low-pass filter; 1 lets the signal through unchanged.
    const float smoothing =
        layer.lowpass > 0.0f ? static_cast<float>(1.0 - std::exp(-kTwoPi * layer.lowpass / rate)) : 1.0f;

    std::vector<double> noteRatio;
    for (float note : layer.chord) noteRatio.push_back(std::exp2(note / 12.0));
    std::vector<double> phase(layer.chord.size(), 0.0);
    NoiseSource noise(layer.seed);
    float filtered = 0.0f;

    for (size_t k = 0; k < count; ++k) {
        const float t = static_cast<float>(static_cast<double>(k) / rate);
        float raw = 0.0f;
        if (layer.wave == Waveform::Noise) {
            raw = noise.Next();
        } else {
            // The sweep is geometric, covering equal musical intervals in equal times: 480 to 1200
            // Hz passes about 759 Hz halfway, not 840.
            const double base = layer.frequency * (sweeps ? std::pow(sweepRatio, t / layer.duration) : 1.0);
            for (size_t n = 0; n < phase.size(); ++n) {
                raw += Oscillator(layer.wave, phase[n]) * noteScale;
                // Phase is accumulated in cycles, so a changing frequency bends the wave without
                // jumps.
                phase[n] += base * noteRatio[n] / rate;
                // Keeps phase in [0, 1), as Oscillator's shapes require. One step can span several
                // cycles, so subtracting 1 would not be enough.
                phase[n] -= std::floor(phase[n]);
            }
        }
        filtered += smoothing * (raw - filtered);
        out[first + k] += filtered * layer.volume * EnvelopeLevel(layer.envelope, t, layer.duration);
    }
}

} // namespace

std::string CheckRecipe(const SoundRecipe& recipe, int sampleRate) {
    // Comes before the layers because their lowpass limit depends on the rate.
    if (sampleRate < kMinSynthRate || sampleRate > kMaxSynthRate) return "sample rate must be within [8000, 192000]";
    if (recipe.layers.empty()) return "no layers";
    if (!Within(recipe.gain, 0.0f, kMaxVolume)) return "gain must be within [0, 4]";
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        std::string problem = CheckLayer(recipe.layers[i], sampleRate);
        if (!problem.empty()) return "layer " + std::to_string(i) + ": " + problem;
    }
    return {};
}

AudioClip Synthesize(const SoundRecipe& recipe, int sampleRate) {
    if (std::string problem = CheckRecipe(recipe, sampleRate); !problem.empty())
        throw std::invalid_argument(recipe.name + ": " + problem);

    float seconds = 0.0f;
    for (const SoundLayer& layer : recipe.layers) seconds = std::max(seconds, layer.start + layer.duration);
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate))) + 1, 0.0f);
    for (const SoundLayer& layer : recipe.layers) RenderLayer(layer, sampleRate, samples);

    float peak = 0.0f;
    for (float& s : samples) {
        s *= recipe.gain;
        peak = std::max(peak, std::fabs(s));
    }
    // Measured after gain, and scaled as a whole to keep the layers' balance: a peak of 1.9 halves
    // every sample. Quieter clips are not raised.
    if (peak > kPeak)
        for (float& s : samples) s *= kPeak / peak;
    return AudioClip(recipe.name, sampleRate, std::move(samples));
}

} // namespace Platform
