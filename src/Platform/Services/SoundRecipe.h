#pragma once
// The description of a synthesized sound: layers of tones or noise, each with
// its own timing, pitch sweep, chord and envelope, summed into one clip.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// "sine", "triangle", "square", "saw", "noise".
std::string_view WaveformName(Waveform wave);
std::optional<Waveform> WaveformFromName(std::string_view name);

// Rises linearly to full level over attack, falls towards sustain over decay
// (an exponential fall, as a plucked or struck sound does), holds, and fades
// linearly to silence over the last release seconds of the layer.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.02f;
};

struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;    // seconds from the start of the clip
    float duration = 0.1f; // seconds, release included
    float frequency = 440.0f;   // Hz at the start; unused by noise
    float frequencyEnd = 0.0f;  // Hz at the end of an exponential sweep; 0 = no sweep
    std::vector<float> chord = {0.0f}; // semitones above frequency, sounded together
    float volume = 0.5f;
    Envelope envelope;
    float lowpass = 0.0f; // one-pole low-pass cut-off in Hz; 0 = off
    uint32_t seed = 1;    // noise only: the same seed gives the same burst
};

struct SoundRecipe {
    std::string name;
    float gain = 1.0f;
    std::vector<SoundLayer> layers;
};

} // namespace Platform
