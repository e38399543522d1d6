#include "FrontEnds/Window/AudioDevice.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/Audio.h"

#include <SDL2/SDL.h>

#include <atomic>

namespace Platform {

namespace {

std::atomic<int> gChannels{1};

void Pull(void*, Uint8* stream, int bytes) {
    const int channels = gChannels.load();
    Audio::Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / channels, channels);
}

} // namespace

bool AudioDevice::Open() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio output: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512; // about 10 ms: a tap is heard at once
    want.callback = &Pull;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device_) {
        Log::Warning(std::string("no audio output: ") + SDL_GetError());
        return false;
    }
    gChannels = have.channels > 0 ? have.channels : 1;
    Audio::SetDeviceRate(have.freq);
    Audio::SetRecorder(nullptr);
    paused_ = true;
    Update();
    return true;
}

void AudioDevice::Update() {
    if (!device_) return;
    bool pause = Audio::IsPaused();
    if (pause == paused_) return;
    paused_ = pause;
    SDL_PauseAudioDevice(device_, pause ? 1 : 0);
}

bool AudioDevice::Paused() const { return device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED; }

void AudioDevice::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

} // namespace Platform
