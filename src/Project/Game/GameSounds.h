#pragma once
// The game's sound table, from Application::AssetsPath() / "sounds.json".
#include "Platform/Services/AudioClip.h"

#include <vector>

// Every sound of the file, by number. Throws Platform::SoundDataError when the
// file is unreadable or wrong, or lacks one of the sounds the game plays at its
// number and name (GameSound), so a renumbered file cannot swap two of them.
std::vector<Platform::AudioClipHandle> LoadGameSounds();
