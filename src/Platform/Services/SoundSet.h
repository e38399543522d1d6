#pragma once
// A numbered set of sound recipes read from JSON:
//
//   { "sampleRate": 44100,
//     "sounds": [ { "number": 0, "name": "pop", "gain": 1.0,
//                   "layers": [ { "wave": "sine", "start": 0.0, "duration": 0.07,
//                                 "frequency": 480, "frequencyEnd": 1200, "chord": [0, 7],
//                                 "volume": 0.6, "lowpass": 0, "seed": 1,
//                                 "envelope": { "attack": 0.002, "decay": 0.05,
//                                               "sustain": 0, "release": 0.015 } } ] } ] }
//
// Only "wave" and "duration" are required in a layer ("frequency" too for
// anything but noise); the rest default as in SoundLayer. Unknown fields are
// refused so that a misspelt one does not silently fall back to a default.
#include "Platform/Services/AudioClip.h"
#include "Platform/Services/SoundRecipe.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Platform {

class SoundDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SoundSet {
    int sampleRate = 44100;
    std::vector<SoundRecipe> sounds; // index = sound number
};

// Throws SoundDataError saying what is wrong and where ("sounds[2].layers[0]: ...").
SoundSet ParseSoundSet(std::string_view json);
// As ParseSoundSet, with the file's path at the front of every message.
SoundSet LoadSoundSet(const std::filesystem::path& path);

// Every sound of the set rendered, by number.
std::vector<AudioClipHandle> SynthesizeSoundSet(const SoundSet& set);

} // namespace Platform
