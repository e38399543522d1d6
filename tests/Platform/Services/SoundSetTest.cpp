/*
 * Checks the path from JSON text to playable clips, and the errors reported when the text or the
 * file is bad. Good input is parsed into a sound set, compared field by field, then synthesized so
 * that names and lengths can be checked on the clips. Bad input runs through tables that pair an
 * input with the error text it must produce. The tests share just the two constants-and-strings
 * helpers below, so they can run in any order.
 */
#include "Platform/Services/SoundSet.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace {

// Wraps comma-separated sound objects in a complete document at 8000 Hz. The text is pasted in
// unchecked, so a caller can pass broken entries and joins several with its own commas.
std::string Sounds(const std::string& entries) { return R"({"sampleRate": 8000, "sounds": [)" + entries + "]}"; }

// Leaves out gain, start, volume, chord and envelope, so a test can see which values the parser
// fills in. It has no trailing comma, which lets it stand last in a list or be repeated.
const std::string kBeep =
    R"({"number": 0, "name": "beep", "layers": [{"wave": "sine", "duration": 0.1, "frequency": 440}]})";

} // namespace

TEST(SoundSet, ParsesNumberedRecipesWithDefaults) {
    // Sound 1 is listed before sound 0, so the index checks below pass only if sounds are placed
    // by their number and not by their position in the text. The seed is the largest 32-bit
    // unsigned value; passing through a float would round it up to 4294967296.
    SoundSet set = ParseSoundSet(Sounds(
        R"({"number": 1, "name": "hiss", "gain": 0.5, "layers": [
               {"wave": "noise", "duration": 0.2, "start": 0.1, "volume": 0.3, "lowpass": 900, "seed": 4294967295,
                "envelope": {"attack": 0.01, "release": 0.05}}]},)" +
        kBeep));
    EXPECT_EQ(set.sampleRate, 8000);
    // Stops the test here on a wrong count, because the lines below index both elements.
    ASSERT_EQ(set.sounds.size(), 2u);
    EXPECT_EQ(set.sounds[0].name, "beep");
    EXPECT_EQ(set.sounds[1].name, "hiss");
    EXPECT_FLOAT_EQ(set.sounds[1].gain, 0.5f);

    const SoundLayer& beep = set.sounds[0].layers.at(0);
    // Omitted fields are compared with a default-constructed layer, so a changed default needs no
    // edit here.
    const SoundLayer defaults;
    EXPECT_EQ(beep.wave, Waveform::Sine);
    EXPECT_FLOAT_EQ(beep.frequency, 440.0f);
    EXPECT_EQ(beep.frequencyEnd, defaults.frequencyEnd);
    EXPECT_EQ(beep.chord, defaults.chord);
    EXPECT_EQ(beep.volume, defaults.volume);
    EXPECT_EQ(beep.envelope.decay, defaults.envelope.decay);

    const SoundLayer& hiss = set.sounds[1].layers.at(0);
    EXPECT_EQ(hiss.wave, Waveform::Noise);
    EXPECT_FLOAT_EQ(hiss.start, 0.1f);
    EXPECT_EQ(hiss.seed, 4294967295u);
    EXPECT_FLOAT_EQ(hiss.envelope.attack, 0.01f);
    EXPECT_EQ(hiss.envelope.sustain, defaults.envelope.sustain);

    auto clips = SynthesizeSoundSet(set);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[1]->Name(), "hiss");
    // The clip runs to the end of its layer: start 0.1 plus duration 0.2 gives 0.3 seconds. The
    // tolerance of 0.001 equals 8 samples at 8000 Hz.
    EXPECT_NEAR(clips[1]->LengthSeconds(), 0.3f, 0.001f);
}

TEST(SoundSet, BadDataSaysWhatAndWhere) {
    struct Case {
        std::string json;
        std::string message;
    };
    // Bracketed indexes in the messages are list positions, not sound numbers: the repeated beep
    // is reported at sounds[1] though its number is 0. A lone sound numbered 1 is out of range,
    // since one sound leaves only number 0. A duration of 1e300 fits a double but not a float, and
    // seeds -1 and 4294967296 lie just outside the 32-bit range. The last case has well-formed
    // fields but an unacceptable value, and its message names the sound and layer in a different
    // style.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"sounds": [], "volume": 1})", "unknown field \"volume\""},
        {R"({"sampleRate": 100, "sounds": []})", "sampleRate: out of range"},
        {R"({"sampleRate": 44100.5, "sounds": []})", "sampleRate: must be a whole number"},
        {R"({"sampleRate": 8000})", "missing \"sounds\""},
        {Sounds(R"({"number": 1, "name": "a", "layers": []})"), "sounds[0].number: out of range"},
        {Sounds(kBeep + "," + kBeep), "sounds[1].number: sound 0 is defined twice"},
        {Sounds(R"({"number": 0, "name": "", "layers": []})"), "sounds[0].name: must be a non-empty text"},
        {Sounds(R"({"number": 0, "name": "a", "layers": []})"), "sounds[0] (a): no layers"},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "sin", "duration": 1, "frequency": 1}]})"),
         "sounds[0].layers[0].wave: must be one of"},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "sine", "duration": 1}]})"),
         "sounds[0].layers[0]: missing \"frequency\""},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "sine", "duration": 1, "frequency": 1, "volum": 1}]})"),
         "sounds[0].layers[0]: unknown field \"volum\""},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "sine", "duration": "long", "frequency": 1}]})"),
         "sounds[0].layers[0].duration: must be a number"},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "sine", "duration": 1e300, "frequency": 1}]})"),
         "sounds[0].layers[0].duration: number out of range"},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "noise", "duration": 1, "seed": -1}]})"),
         "sounds[0].layers[0].seed: out of range"},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "noise", "duration": 1, "seed": 4294967296}]})"),
         "sounds[0].layers[0].seed: out of range"},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "sine", "duration": 1, "frequency": 1, "chord": 4}]})"),
         "sounds[0].layers[0].chord: must be a list"},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "sine", "duration": 1, "frequency": 1,
                    "envelope": {"attack": 0.1, "hold": 1}}]})"),
         "sounds[0].layers[0].envelope: unknown field \"hold\""},
        {Sounds(R"({"number": 0, "name": "a", "layers": [{"wave": "sine", "duration": 1, "frequency": 1,
                    "envelope": {"sustain": 2}}]})"),
         "sounds[0] (a): layer 0: envelope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ParseSoundSet(c.json);
            // Reached only when no exception was thrown. The failure is non-fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const SoundDataError& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: the message may go on with more detail, but the location must come
            // first.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(SoundSet, FileErrorsNameTheFile) {
    TempDir dir;
    const auto missing = dir / "missing.json";
    const auto broken = dir / "sounds.json";
    // Valid JSON with the wrong type for the list, so reading succeeds and the error comes from
    // parsing.
    WriteWholeFile(broken, "{\"sounds\": 3}");
    struct Case {
        std::filesystem::path path;
        std::string message;
    };
    const Case cases[] = {
        {missing, missing.string() + ": cannot be read"},
        {broken, broken.string() + ": sounds: must be a list"},
    };
    for (const Case& c : cases) {
        try {
            LoadSoundSet(c.path);
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const SoundDataError& e) {
            // Compares the whole message, unlike the prefix test above, so the path must appear
            // exactly once in front and nothing may follow the reason.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
