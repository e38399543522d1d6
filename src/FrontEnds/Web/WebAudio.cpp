#include "FrontEnds/Web/WebAudio.h"

#include "Platform/Services/Audio.h"

#include <emscripten/emscripten.h>

#include <vector>

using namespace Platform;

namespace {

std::vector<float> gBlock;
bool gOpened = false;

} // namespace

// Called by the page's audio processing with the block size it wants; returns
// where the interleaved stereo samples are.
extern "C" EMSCRIPTEN_KEEPALIVE float* stackpop_audio_mix(int frames) {
    if (frames <= 0 || frames > 16384) return nullptr;
    gBlock.assign(static_cast<size_t>(frames) * 2, 0.0f);
    Audio::Mix(gBlock.data(), frames, 2);
    return gBlock.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void stackpop_audio_opened(int sampleRate) {
    if (sampleRate > 0) Audio::SetDeviceRate(sampleRate);
    gOpened = true;
}

namespace {

EM_JS(void, InstallAudioStart, (), {
    var frames = 1024; // about 21 ms at 48 kHz: low latency, few calls
    var open = function() {
        var ctx = Module.stackpopAudio;
        if (ctx) {
            if (ctx.state === "suspended" && !document.hidden) ctx.resume();
            return;
        }
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
            ctx = new Context({latencyHint: "interactive"});
        } catch (e) {
            return;
        }
        Module.stackpopAudio = ctx;
        _stackpop_audio_opened(ctx.sampleRate);
        var node = ctx.createScriptProcessor(frames, 0, 2);
        node.onaudioprocess = function(event) {
            var left = event.outputBuffer.getChannelData(0);
            var right = event.outputBuffer.getChannelData(1);
            var at = _stackpop_audio_mix(frames) >> 2;
            if (!at) return;
            // Read the heap afresh: it may have grown since the last block.
            var samples = HEAPF32;
            for (var i = 0; i < frames; i++) {
                left[i] = samples[at + 2 * i];
                right[i] = samples[at + 2 * i + 1];
            }
        };
        node.connect(ctx.destination);
        Module.stackpopAudioNode = node; // kept reachable, or it may be collected
        if (ctx.state === "suspended") ctx.resume();
    };
    ["touchend", "mousedown", "keydown"].forEach(function(type) {
        window.addEventListener(type, open, {capture: true, passive: true});
    });
});

EM_JS(void, SetAudioSuspended, (int suspended), {
    var ctx = Module.stackpopAudio;
    if (!ctx) return;
    if (suspended) ctx.suspend();
    else ctx.resume();
});

} // namespace

namespace FrontEnds::Web {

void WebAudio::Install() {
    Audio::SetRecorder(nullptr);
    InstallAudioStart();
}

void WebAudio::Update() {
    if (!gOpened) Audio::StopAll();
}

void WebAudio::SetPageHidden(bool hidden) {
    if (hidden) Audio::StopAll();
    SetAudioSuspended(hidden ? 1 : 0);
}

} // namespace FrontEnds::Web
