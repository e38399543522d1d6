/*
 * Keeps each of three on/off settings in step across a member flag, the preference store, a
 * platform service and a pair of scene objects. Start loads the flags, and each Change method
 * flips one, stores it and updates its service. Both paths end in ProcessOptions, which sets the
 * objects from the flags alone.
 */
#include "Project/Scripts/Core/Options.h"

#include "Platform/Render/Emblem.h"
#include "Platform/Services/Audio.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"

using namespace Platform;

namespace Project::Scripts::Managers {

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

void Options::Start() {
    soundsOn = Preferences::GetInt("Sounds", 1) != 0;
    vibrationsOn = Preferences::GetInt("Vibrations", 1) != 0;
    symbolsOn = Preferences::GetInt("Symbols", 1) != 0;
    // Audio takes a paused state, so the flag goes in inverted, unlike the two calls below.
    Audio::SetPaused(!soundsOn);
    Haptics::SetEnabled(vibrationsOn);
    Emblems::SetShown(symbolsOn);
    ProcessOptions();
}

void Options::ChangeSounds() {
    soundsOn = !soundsOn;
    Preferences::SetInt("Sounds", soundsOn ? 1 : 0);
    Audio::SetPaused(!soundsOn);
    ProcessOptions();
}

void Options::ChangeVibrations() {
    vibrationsOn = !vibrationsOn;
    Haptics::SetEnabled(!Haptics::IsEnabled());
    Preferences::SetInt("Vibrations", vibrationsOn ? 1 : 0);
    ProcessOptions();
}

void Options::ChangeSymbols() {
    symbolsOn = !symbolsOn;
    Preferences::SetInt("Symbols", symbolsOn ? 1 : 0);
    Emblems::SetShown(symbolsOn);
    ProcessOptions();
}

void Options::ProcessOptions() {
    // One object of each pair is active at a time.
    SetShown(vibrations[0], vibrationsOn);
    SetShown(vibrations[1], !vibrationsOn);
    SetShown(sounds[0], soundsOn);
    SetShown(sounds[1], !soundsOn);
    SetShown(symbols[0], symbolsOn);
    SetShown(symbols[1], !symbolsOn);
}

} // namespace Project::Scripts::Managers
