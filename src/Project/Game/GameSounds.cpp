/*
 * Reads sounds.json, checks that the sounds listed in GameSound::kNames sit at their numbers under
 * those names, then turns the set into audio clips.
 */
#include "Project/Game/GameSounds.h"

#include "Project/Scripts/Managers/SoundNumbers.h"

#include "Platform/Core/Application.h"
#include "Platform/Services/SoundSet.h"

#include <string>

using namespace Platform;

std::vector<AudioClipHandle> LoadGameSounds() {
    const auto path = Application::AssetsPath() / "sounds.json";
    SoundSet set = LoadSoundSet(path);
    const size_t needed = GameSound::kNames.size();
    // Has to come before the loop, which indexes set.sounds up to needed. Surplus sounds in the
    // file are accepted.
    if (set.sounds.size() < needed)
        throw SoundDataError(path.string() + ": the game needs sounds 0 to " + std::to_string(needed - 1) + ", found " +
                             std::to_string(set.sounds.size()));
    for (size_t number = 0; number < needed; ++number) {
        const std::string& name = set.sounds[number].name;
        if (name != GameSound::kNames[number])
            throw SoundDataError(path.string() + ": sound " + std::to_string(number) + " must be \"" +
                                 std::string(GameSound::kNames[number]) + "\", found \"" + name + "\"");
    }
    // The whole set is passed on, including sounds beyond the checked ones.
    return SynthesizeSoundSet(set);
}
