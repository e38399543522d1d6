/*
 * Forwards playback to one process-wide mixer and notes the requested sounds in a recorder. The
 * mixer has its own lock, so recorderMutex covers just the recorder pointer. PlayOneShot starts
 * the voice first because the mixer's answer goes into the record.
 */
#include "Platform/Services/Audio.h"

#include "Platform/Core/Log.h"

#include <mutex>

namespace Platform {

namespace {

struct AudioState {
    AudioMixer mixer;
    std::mutex recorderMutex;
    std::shared_ptr<RecordingAudio> recorder = std::make_shared<RecordingAudio>();
};

AudioState& State() {
    static AudioState state;
    return state;
}

} // namespace

void Audio::PlayOneShot(const AudioClipHandle& clip, float volume) {
    if (!clip) {
        Log::Warning("PlayOneShot was called without a clip");
        return;
    }
    // False when paused, when the clip is known to be empty or when the volume is not above 0. The
    // request is recorded all the same, with the volume as passed rather than as capped by the
    // mixer.
    bool audible = State().mixer.Start(clip, volume);
    if (auto recorder = Recorder()) recorder->Record({clip->Name(), volume, audible});
}

void Audio::SetPaused(bool paused) { State().mixer.SetPaused(paused); }
bool Audio::IsPaused() { return State().mixer.IsPaused(); }
void Audio::Mix(float* out, int frames, int channels) { State().mixer.Mix(out, frames, channels); }
void Audio::SetDeviceRate(int rate) { State().mixer.SetDeviceRate(rate); }
int Audio::DeviceRate() { return State().mixer.DeviceRate(); }
int Audio::ActiveVoices() { return State().mixer.ActiveVoices(); }
void Audio::StopAll() { State().mixer.StopAll(); }

std::shared_ptr<RecordingAudio> Audio::UseRecording() {
    auto recorder = std::make_shared<RecordingAudio>();
    SetRecorder(recorder);
    return recorder;
}

void Audio::SetRecorder(std::shared_ptr<RecordingAudio> recorder) {
    AudioState& s = State();
    std::lock_guard lock(s.recorderMutex);
    s.recorder = std::move(recorder);
}

std::shared_ptr<RecordingAudio> Audio::Recorder() {
    AudioState& s = State();
    std::lock_guard lock(s.recorderMutex);
    return s.recorder;
}

} // namespace Platform
