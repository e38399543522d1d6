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
}

// Whether the output plays: until it does, sounds are dropped, not saved up.
extern "C" EMSCRIPTEN_KEEPALIVE void stackpop_audio_running(int running) { gOpened = running != 0; }

namespace {

// The output: an AudioWorklet that plays blocks the game mixes, from a small
// queue on the audio thread, so a late frame on the page does not break up the
// sound (a ScriptProcessor where a browser has no worklets). The context is made
// once the game has drawn, suspended; the first touch, click or key only resumes
// it, which costs the frame nothing.
EM_JS(void, InstallAudioStart, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    var ctx;
    try {
        ctx = new Context({latencyHint: "interactive"});
    } catch (e) {
        return;
    }
    Module.stackpopAudio = ctx;
    _stackpop_audio_opened(ctx.sampleRate);
    ctx.onstatechange = function() { _stackpop_audio_running(ctx.state === "running" ? 1 : 0); };
    _stackpop_audio_running(ctx.state === "running" ? 1 : 0);
    var block = 1024; // about 21 ms at 48 kHz
    var mixed = function(frames) {
        var at = _stackpop_audio_mix(frames) >> 2;
        // Read the heap afresh: it may have grown since the last block.
        return at ? HEAPF32.slice(at, at + 2 * frames) : null;
    };
    var useScriptProcessor = function() {
        var node = ctx.createScriptProcessor(block, 0, 2);
        node.onaudioprocess = function(event) {
            var left = event.outputBuffer.getChannelData(0);
            var right = event.outputBuffer.getChannelData(1);
            var samples = Module.stackpopMuted ? null : mixed(block);
            for (var i = 0; i < block; i++) {
                left[i] = samples ? samples[2 * i] : 0;
                right[i] = samples ? samples[2 * i + 1] : 0;
            }
        };
        node.connect(ctx.destination);
        Module.stackpopAudioNode = node; // kept reachable, or it may be collected
    };
    var worklet = "class StackpopOut extends AudioWorkletProcessor {" +
        "constructor() { super(); this.queue = []; this.at = 0; this.asked = false;" +
        "  this.port.onmessage = (e) => { this.queue.push(e.data); this.asked = false; }; }" +
        "queued() { let n = -this.at; for (const b of this.queue) n += b.length / 2; return n; }" +
        "process(inputs, outputs) { const out = outputs[0], l = out[0], r = out[1] || out[0];" +
        "  for (let i = 0; i < l.length; i++) { const b = this.queue[0];" +
        "    if (!b) { l[i] = 0; r[i] = 0; continue; }" +
        "    l[i] = b[2 * this.at]; r[i] = b[2 * this.at + 1];" +
        "    if (2 * ++this.at >= b.length) { this.queue.shift(); this.at = 0; } }" +
        "  if (!this.asked && this.queued() < " + (2 * block) + ") { this.asked = true; this.port.postMessage(" + block + "); }" +
        "  return true; } }" +
        "registerProcessor('stackpop-out', StackpopOut);";
    if (ctx.audioWorklet && window.AudioWorkletNode) {
        var url = URL.createObjectURL(new Blob([worklet], {type: "application/javascript"}));
        ctx.audioWorklet.addModule(url).then(function() {
            var node = new AudioWorkletNode(ctx, "stackpop-out", {numberOfInputs: 0, outputChannelCount: [2]});
            node.port.onmessage = function(e) {
                // Nothing is mixed while the sound is off; the worklet plays silence.
                if (Module.stackpopMuted) return;
                var samples = mixed(e.data);
                if (samples) node.port.postMessage(samples, [samples.buffer]);
            };
            node.connect(ctx.destination);
            Module.stackpopAudioNode = node;
        }, useScriptProcessor);
    } else {
        useScriptProcessor();
    }
    var start = function() {
        if (ctx.state === "suspended" && !document.hidden && !Module.stackpopMuted) ctx.resume();
    };
    ["touchend", "mousedown", "keydown"].forEach(function(type) {
        window.addEventListener(type, start, {capture: true, passive: true});
    });
});

EM_JS(void, SetAudioSuspended, (int suspended, int muted), {
    Module.stackpopMuted = muted !== 0;
    var ctx = Module.stackpopAudio;
    if (!ctx) return;
    if (suspended) ctx.suspend();
    else ctx.resume();
});

bool gHidden = false;
bool gMuted = false;

} // namespace

namespace FrontEnds::Web {

void WebAudio::Install() { Audio::SetRecorder(nullptr); }

void WebAudio::Open() {
    InstallAudioStart();
    // The sound may have been switched off, or the page hidden, before there was an output.
    if (gHidden || gMuted) SetAudioSuspended(1, gMuted ? 1 : 0);
}

void WebAudio::Update() {
    if (!gOpened) Audio::StopAll();
    // Muted, the output stops altogether: nothing is mixed and the audio thread idles.
    if (Audio::IsPaused() != gMuted) {
        gMuted = Audio::IsPaused();
        SetAudioSuspended(gHidden || gMuted ? 1 : 0, gMuted ? 1 : 0);
    }
}

void WebAudio::SetPageHidden(bool hidden) {
    if (hidden) Audio::StopAll();
    gHidden = hidden;
    SetAudioSuspended(gHidden || gMuted ? 1 : 0, gMuted ? 1 : 0);
}

} // namespace FrontEnds::Web
