/*
 * Turns JSON text into a SoundSet, and a SoundSet into audio clips. LoadSoundSet reads a file and
 * passes its text to ParseSoundSet, which runs ReadSoundSet; that walks sounds, then layers, then
 * envelopes, and throws at the first problem with the path of the field. ParseSoundSet turns the
 * throw into a Failure, so a caller gets a whole set or one line of text, never a half-filled set.
 * SynthesizeSoundSet is a separate step that gives one clip per recipe, in the order of the sound
 * numbers.
 */
#include "Platform/Services/SoundSet.h"

#include "Platform/Resources/JsonText.h"
#include "Platform/Services/SoundSynth.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

namespace Platform {

namespace {

using nlohmann::json;

// Thrown only inside this file and caught at its edge, so that a deep field can
// fail with one line without threading error codes through every reader.
struct SoundDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Joins place and problem, as in "sounds[2].gain: must be a number". An empty where stands for the
// root, or for a problem that has no single field.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw SoundDataError(where.empty() ? what : where + ": " + what);
}

// A misspelt optional field would otherwise pass unseen and leave its default in force. Callers
// check that the value is an object first.
void RefuseUnknownFields(const json& object, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || key == k;
        if (!found) Fail(where, "unknown field \"" + key + "\"");
    }
}

// The reference points into object, so it is good only while the parsed document lives.
const json& Field(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) Fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

float ToFloat(const json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "must be a number");
    double d = value.get<double>();
    // Tested as a double, before narrowing: 1e39 is finite here but above FLT_MAX (about 3.4e38),
    // and casting it to float would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) Fail(where, "number out of range");
    return static_cast<float>(d);
}

// Only an absent key gives the fallback; a key that is present with null or text fails in ToFloat.
float OptionalFloat(const json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    return it == object.end() ? fallback : ToFloat(*it, where + "." + key);
}

// Both bounds are inclusive. high must not be negative, because it is cast to unsigned for the
// first test. A number written as 3.0 is a float to the JSON library and is refused.
long long ToInteger(const json& value, long long low, long long high, const std::string& where) {
    // Unsigned JSON numbers above the signed range are refused by the range test below.
    if (!value.is_number_integer()) Fail(where, "must be a whole number");
    // Comes before the signed read, where 9223372036854775808 would wrap to a negative number and
    // be judged by the wrong value.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(high))
        Fail(where, "out of range");
    long long v = value.get<long long>();
    if (v < low || v > high) Fail(where, "out of range");
    return v;
}

Envelope ParseEnvelope(const json& object, const std::string& where) {
    if (!object.is_object()) Fail(where, "must be an object");
    RefuseUnknownFields(object, {"attack", "decay", "sustain", "release"}, where);
    // The struct's own defaults serve as the fallbacks, so they are stated in one place.
    Envelope e;
    e.attack = OptionalFloat(object, "attack", e.attack, where);
    e.decay = OptionalFloat(object, "decay", e.decay, where);
    e.sustain = OptionalFloat(object, "sustain", e.sustain, where);
    e.release = OptionalFloat(object, "release", e.release, where);
    return e;
}

SoundLayer ParseLayer(const json& object, const std::string& where) {
    if (!object.is_object()) Fail(where, "must be an object");
    RefuseUnknownFields(object,
                        {"wave", "start", "duration", "frequency", "frequencyEnd", "chord", "volume", "envelope",
                         "lowpass", "seed"},
                        where);
    SoundLayer layer;
    const json& wave = Field(object, "wave", where);
    // The type is tested first because get on a non-string throws the library's own exception,
    // whose text would lack the path of the field.
    auto parsed = wave.is_string() ? WaveformFromName(wave.get<std::string>()) : std::nullopt;
    if (!parsed) Fail(where + ".wave", "must be one of sine, triangle, square, saw, noise");
    layer.wave = *parsed;
    layer.duration = ToFloat(Field(object, "duration", where), where + ".duration");
    // Noise has no pitch, so frequency is required of the other waveforms only.
    if (layer.wave != Waveform::Noise)
        layer.frequency = ToFloat(Field(object, "frequency", where), where + ".frequency");
    layer.start = OptionalFloat(object, "start", layer.start, where);
    layer.frequencyEnd = OptionalFloat(object, "frequencyEnd", layer.frequencyEnd, where);
    layer.volume = OptionalFloat(object, "volume", layer.volume, where);
    layer.lowpass = OptionalFloat(object, "lowpass", layer.lowpass, where);
    if (auto it = object.find("chord"); it != object.end()) {
        if (!it->is_array()) Fail(where + ".chord", "must be a list of semitones");
        // Drops the default single note; without this a chord of [4, 7] would sound as 0, 4, 7.
        layer.chord.clear();
        for (size_t i = 0; i < it->size(); ++i)
            layer.chord.push_back(ToFloat((*it)[i], where + ".chord[" + std::to_string(i) + "]"));
    }
    if (auto it = object.find("seed"); it != object.end())
        layer.seed = static_cast<uint32_t>(ToInteger(*it, 0, UINT32_MAX, where + ".seed"));
    if (auto it = object.find("envelope"); it != object.end()) layer.envelope = ParseEnvelope(*it, where + ".envelope");
    return layer;
}

} // namespace

namespace {

SoundSet ReadSoundSet(std::string_view text) {
    json root;
    // A parse result means failure. With no field named, the text as a whole is at fault;
    // otherwise the message is tied to that field.
    if (const auto bad = ParseJsonText(text, root)) {
        if (bad->field.empty()) Fail("", "not valid JSON: " + bad->message);
        Fail(bad->field, bad->message);
    }
    if (!root.is_object()) Fail("", "must be a JSON object");
    RefuseUnknownFields(root, {"sampleRate", "sounds"}, "");

    SoundSet set;
    // Read ahead of the sounds, since CheckRecipe judges every recipe against this rate.
    if (auto it = root.find("sampleRate"); it != root.end())
        set.sampleRate = static_cast<int>(ToInteger(*it, kMinSynthRate, kMaxSynthRate, "sampleRate"));
    const json& sounds = Field(root, "sounds", "");
    if (!sounds.is_array()) Fail("sounds", "must be a list");

    // Every slot exists up front because sounds may be listed in any order and each lands at its
    // own number. With n entries, numbers limited to 0 to n-1 and no repeats, every slot is filled
    // exactly once: three entries numbered 2, 0, 1 fill slots 2, 0, 1.
    set.sounds.resize(sounds.size());
    std::vector<bool> seen(sounds.size(), false);
    for (size_t i = 0; i < sounds.size(); ++i) {
        const std::string where = "sounds[" + std::to_string(i) + "]";
        const json& object = sounds[i];
        if (!object.is_object()) Fail(where, "must be an object");
        RefuseUnknownFields(object, {"number", "name", "gain", "layers"}, where);

        auto number = static_cast<size_t>(
            ToInteger(Field(object, "number", where), 0, static_cast<long long>(sounds.size()) - 1, where + ".number"));
        if (seen[number]) Fail(where + ".number", "sound " + std::to_string(number) + " is defined twice");
        seen[number] = true;

        SoundRecipe& recipe = set.sounds[number];
        const json& name = Field(object, "name", where);
        if (!name.is_string() || name.get<std::string>().empty()) Fail(where + ".name", "must be a non-empty text");
        recipe.name = name.get<std::string>();
        recipe.gain = OptionalFloat(object, "gain", recipe.gain, where);
        const json& layers = Field(object, "layers", where);
        if (!layers.is_array()) Fail(where + ".layers", "must be a list");
        for (size_t j = 0; j < layers.size(); ++j)
            recipe.layers.push_back(ParseLayer(layers[j], where + ".layers[" + std::to_string(j) + "]"));

        // Runs once the recipe is complete, since it looks at the recipe as a whole; the message
        // adds the sound's name to its position in the list.
        if (std::string problem = CheckRecipe(recipe, set.sampleRate); !problem.empty())
            Fail(where + " (" + recipe.name + ")", problem);
    }
    return set;
}

} // namespace

Result<SoundSet> ParseSoundSet(std::string_view text) {
    try {
        return ReadSoundSet(text);
    } catch (const SoundDataError& e) {
        return Failure{e.what()};
    } catch (const json::exception& e) {
        // Every access is type-checked first; this is a last guard, not a path.
        return Failure{e.what()};
    }
}

Result<SoundSet> LoadSoundSet(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser unchanged on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure{path.string() + ": cannot be read"};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Result<SoundSet> set = ParseSoundSet(text);
    if (!set) return Failure{path.string() + ": " + set.Error()};
    return set;
}

std::vector<AudioClipHandle> SynthesizeSoundSet(const SoundSet& set) {
    std::vector<AudioClipHandle> clips;
    clips.reserve(set.sounds.size());
    const int rate = set.sampleRate;
    // The index of a clip equals the number of its sound. Synthesis is left to the function given
    // to each clip, which captures the recipe and rate by value, so a clip may outlive the set.
    for (const SoundRecipe& recipe : set.sounds)
        clips.push_back(std::make_shared<const AudioClip>(
            recipe.name, rate, std::function<std::vector<float>()>([recipe, rate] {
                AudioClip made = Synthesize(recipe, rate);
                return made.Samples();
            })));
    return clips;
}

} // namespace Platform
