#pragma once
// The speakers: an SDL2 audio device whose callback pulls the engine's mix.
// While it plays, nothing records the sounds (the recorder is for headless
// runs); while the player's sound switch is off the device is paused as well,
// so it costs nothing. Close it before the program ends: the callback runs on
// its own thread and must stop before the mixer goes away.
#include <SDL2/SDL_audio.h>

namespace Platform {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (with a warning) when there is no audio output; the game then stays silent.
    bool Open();
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // Follows the engine's pause switch; call once a frame.
    void Update();
    // Whether the device itself is paused (as SDL reports it).
    bool Paused() const;

private:
    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;
    bool paused_ = true;
};

} // namespace Platform
