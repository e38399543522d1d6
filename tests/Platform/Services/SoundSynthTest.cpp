#include "Platform/Services/SoundSet.h"
#include "Platform/Services/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Platform;

namespace {

// A layer that plays at full level from the first sample to the last.
SoundLayer Steady(Waveform wave, float frequency, float duration) {
    SoundLayer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    layer.duration = duration;
    layer.volume = 1.0f;
    layer.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    return layer;
}

SoundRecipe Recipe(std::vector<SoundLayer> layers) { return {"test", 1.0f, std::move(layers)}; }

int SignChanges(const std::vector<float>& s, size_t from, size_t to) {
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++changes;
    return changes;
}

double StepToLevelRatio(const std::vector<float>& s) {
    double steps = 0.0, level = 0.0;
    for (size_t i = 1; i < s.size(); ++i) {
        steps += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        level += s[i] * s[i];
    }
    return steps / level;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace

TEST(SoundSynth, SineHasTheAskedPitchAndTheClipTheAskedLength) {
    SoundLayer sine = Steady(Waveform::Sine, 1000.0f, 0.5f);
    sine.volume = 0.5f;
    AudioClip clip = Synthesize(Recipe({sine}), 8000);
    EXPECT_EQ(clip.Name(), "test");
    EXPECT_EQ(clip.SampleRate(), 8000);
    EXPECT_NEAR(clip.LengthSeconds(), 0.5f, 0.001f);
    for (size_t k = 0; k < 4000; ++k)
        ASSERT_NEAR(clip.Samples()[k], 0.5 * std::sin(6.283185307179586 * 1000.0 * static_cast<double>(k) / 8000.0),
                    1e-5)
            << k;
}

TEST(SoundSynth, SweepsChordsAndStartTimesShapeTheSound) {
    // An exponential sweep from 200 to 800 Hz over one second: 200 * 4^t Hz, so
    // between a and b seconds it makes 200 * (4^b - 4^a) / ln 4 cycles, two zero
    // crossings each.
    SoundLayer sweep = Steady(Waveform::Sine, 200.0f, 1.0f);
    sweep.frequencyEnd = 800.0f;
    auto swept = Synthesize(Recipe({sweep}), 44100).Samples();
    auto crossings = [](double a, double b) { return 2.0 * 200.0 * (std::pow(4.0, b) - std::pow(4.0, a)) / std::log(4.0); };
    EXPECT_NEAR(SignChanges(swept, 0, 4410), crossings(0.0, 0.1), 2.0);
    EXPECT_NEAR(SignChanges(swept, 22050, 26460), crossings(0.5, 0.6), 2.0);
    EXPECT_NEAR(SignChanges(swept, 39690, 44100), crossings(0.9, 1.0), 2.0);

    // A chord of a note and its octave is the average of the two tones.
    SoundLayer chord = Steady(Waveform::Sine, 100.0f, 0.1f);
    chord.chord = {0.0f, 12.0f};
    auto both = Synthesize(Recipe({chord}), 8000).Samples();
    float t = 13.0f / 8000.0f;
    EXPECT_NEAR(both[13], 0.5f * (std::sin(6.2831853f * 100.0f * t) + std::sin(6.2831853f * 200.0f * t)), 1e-4f);

    // A late layer is silent until its start.
    SoundLayer late = Steady(Waveform::Square, 500.0f, 0.1f);
    late.start = 0.25f;
    late.volume = 0.5f;
    auto delayed = Synthesize(Recipe({late}), 8000).Samples();
    ASSERT_GE(delayed.size(), 2800u);
    EXPECT_TRUE(std::all_of(delayed.begin(), delayed.begin() + 2000, [](float s) { return s == 0.0f; }));
    EXPECT_FLOAT_EQ(delayed[2000], 0.5f);
}

TEST(SoundSynth, EnvelopeRisesFallsAndEndsInSilence) {
    // A square wave this slow stays at +1 for the whole second, so the samples
    // are the envelope's level times the volume.
    SoundLayer layer = Steady(Waveform::Square, 0.5f, 1.0f);
    layer.volume = 0.5f;
    layer.envelope = {0.1f, 0.2f, 0.5f, 0.2f};
    auto s = Synthesize(Recipe({layer}), 8000).Samples();
    auto level = [&](size_t i) { return s[i] / 0.5f; };
    EXPECT_EQ(level(0), 0.0f);
    EXPECT_NEAR(level(400), 0.5f, 1e-3f);                           // half-way through the attack
    EXPECT_NEAR(level(800), 1.0f, 1e-3f);                           // top of the attack
    EXPECT_NEAR(level(2400), 0.5f + 0.5f * std::exp(-5.0f), 1e-3f); // end of the decay
    EXPECT_NEAR(level(5600), 0.5f, 1e-3f);                          // holding
    EXPECT_NEAR(level(7200), 0.25f, 1e-3f);                         // half-way through the release
    EXPECT_NEAR(level(7999), 0.0f, 1e-3f);
}

TEST(SoundSynth, NoiseRepeatsForItsSeedOnly) {
    SoundLayer noise = Steady(Waveform::Noise, 0.0f, 0.05f);
    noise.volume = 0.5f;
    auto a = Synthesize(Recipe({noise}), 8000).Samples();
    auto b = Synthesize(Recipe({noise}), 8000).Samples();
    noise.seed = 2;
    auto c = Synthesize(Recipe({noise}), 8000).Samples();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GT(Peak(a), 0.3f);
    EXPECT_LE(Peak(a), 0.5f);

    // A low-pass takes the edge off: neighbouring samples differ far less than
    // in raw noise, where the mean squared step is twice the mean square.
    noise.lowpass = 300.0f;
    auto soft = Synthesize(Recipe({noise}), 8000).Samples();
    EXPECT_GT(StepToLevelRatio(c), 1.5);
    EXPECT_LT(StepToLevelRatio(soft), 0.6);
}

TEST(SoundSynth, LoudRecipesAreScaledBelowFullScale) {
    SoundLayer a = Steady(Waveform::Square, 100.0f, 0.1f);
    a.volume = 4.0f;
    SoundRecipe loud = Recipe({a, a});
    loud.gain = 4.0f;
    auto s = Synthesize(loud, 8000).Samples();
    EXPECT_NEAR(Peak(s), 0.95f, 1e-5f);
}

TEST(SoundSynth, BadRecipesAreRefusedWithTheReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* problem;
        void (*spoil)(SoundRecipe&);
    };
    const Case cases[] = {
        {"no layers", [](SoundRecipe& r) { r.layers.clear(); }},
        {"gain must be", [](SoundRecipe& r) { r.gain = -1.0f; }},
        {"layer 0: duration must be above 0", [](SoundRecipe& r) { r.layers[0].duration = 0.0f; }},
        {"layer 0: ends after 10 seconds", [](SoundRecipe& r) { r.layers[0].start = 9.99f; }},
        {"layer 0: start must be", [](SoundRecipe& r) { r.layers[0].start = -0.1f; }},
        {"layer 0: frequency must be", [](SoundRecipe& r) { r.layers[0].frequency = 0.0f; }},
        {"layer 0: frequencyEnd must be", [](SoundRecipe& r) { r.layers[0].frequencyEnd = -5.0f; }},
        {"layer 0: chord needs", [](SoundRecipe& r) { r.layers[0].chord.clear(); }},
        {"layer 0: chord notes", [](SoundRecipe& r) { r.layers[0].chord = {0.0f, 60.0f}; }},
        {"layer 0: volume must be", [](SoundRecipe& r) { r.layers[0].volume = 5.0f; }},
        {"layer 0: envelope", [](SoundRecipe& r) { r.layers[0].envelope.sustain = 1.5f; }},
        {"layer 0: envelope", [](SoundRecipe& r) { r.layers[0].envelope.attack = -1.0f; }},
        {"layer 0: lowpass must be", [](SoundRecipe& r) { r.layers[0].lowpass = -1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        SoundRecipe recipe = Recipe({Steady(Waveform::Sine, 440.0f, 0.1f)});
        c.spoil(recipe);
        EXPECT_EQ(CheckRecipe(recipe, 44100).rfind(c.problem, 0), 0u) << CheckRecipe(recipe, 44100);
        EXPECT_THROW(Synthesize(recipe, 44100), std::invalid_argument);
    }
    // NaN anywhere is refused, not rendered.
    SoundRecipe recipe = Recipe({Steady(Waveform::Sine, nan, 0.1f)});
    EXPECT_FALSE(CheckRecipe(recipe, 44100).empty());
    recipe = Recipe({Steady(Waveform::Sine, 440.0f, nan)});
    EXPECT_FALSE(CheckRecipe(recipe, 44100).empty());
    // Noise needs no frequency; a bad sample rate is refused.
    EXPECT_EQ(CheckRecipe(Recipe({Steady(Waveform::Noise, 0.0f, 0.1f)}), 44100), "");
    EXPECT_EQ(CheckRecipe(Recipe({Steady(Waveform::Sine, 440.0f, 0.1f)}), 100),
              "sample rate must be within [8000, 192000]");
}
