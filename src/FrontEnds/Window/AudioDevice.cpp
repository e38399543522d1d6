#include "FrontEnds/Window/AudioDevice.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/Audio.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace Platform {

namespace {

std::atomic<int> gChannels{1};

void Pull(void*, Uint8* stream, int bytes) {
    const int channels = gChannels.load();
    Audio::Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / channels, channels);
}

// ALSA prints its own errors on standard error (eight lines when there is no sound
// card), where they would land on a player's terminal; they go to the log instead.
// SDL loads ALSA at run time, so its handler is set the same way, and only when
// the library is there.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void AlsaErrorToLog(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    (void)error;
    Log::Info(std::string("audio library: ") + (file ? file : "") + ":" + std::to_string(line) + " (" + (function ? function : "") +
              ") " + text);
}

void SendAlsaErrorsToLog() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&AlsaErrorToLog);
        // The library stays loaded: SDL opens the same one, and the handler lives in it.
        return true;
    }();
    (void)done;
}

} // namespace

bool AudioDevice::Open() {
    if (device_) return true;
    SendAlsaErrorsToLog();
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
