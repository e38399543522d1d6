#pragma once
// Plays clips from a scene object. One-shots overlap freely; the global audio
// pause (Audio::SetPaused) silences them all.
#include "Platform/Scene/GameObject.h"
#include "Platform/Services/Audio.h"

namespace Platform {

class AudioSource final : public ComponentOf<AudioSource> {
public:
    float volume = 1.0f;
    void PlayOneShot(const AudioClipHandle& clip, float volumeScale = 1.0f) const {
        Audio::PlayOneShot(clip, volume * volumeScale);
    }
};

} // namespace Platform
