#pragma once
// The game's audio output: one-shot sounds that overlap freely, and a global
// pause under which nothing is heard (the player's sound switch).
//
// A device callback (SDL2's, for instance) pulls the output with Mix from its
// own thread. The headless runner instead reads what was played from the
// recorder, which is installed when the process starts.
#include "Platform/Services/AudioClip.h"
#include "Platform/Services/AudioMixer.h"
#include "Platform/Services/RecordingAudio.h"

#include <memory>

namespace Platform {

class Audio {
public:
    // Plays the clip once from its start. While paused the sound is dropped,
    // not held back: it is never heard, even after the pause ends. A call
    // without a clip logs a warning and does nothing else.
    static void PlayOneShot(const AudioClipHandle& clip, float volume = 1.0f);

    // Pausing also holds the sounds already playing; they go on when it ends.
    static void SetPaused(bool paused);
    static bool IsPaused();

    // See AudioMixer::Mix. Safe to call from the audio device's thread.
    static void Mix(float* out, int frames, int channels = 1);
    static void SetDeviceRate(int rate);
    static int DeviceRate();
    static int ActiveVoices();
    static void StopAll();

    // Installs a fresh recorder and returns it; a null one records nothing.
    static std::shared_ptr<RecordingAudio> UseRecording();
    static void SetRecorder(std::shared_ptr<RecordingAudio> recorder);
    static std::shared_ptr<RecordingAudio> Recorder();
};

} // namespace Platform
