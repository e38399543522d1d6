#pragma once
// The game's synthesized sounds through Web Audio. Browsers start audio only
// from a user gesture: the output is made (suspended) when the page starts and
// resumes on the first touch, click or key; until then sounds are dropped as
// under a pause. An AudioWorklet plays what the engine's mixer gives it in
// blocks, as a desktop audio device pulls it; the mixer itself runs in the
// page's thread (the build has no threads). Muted, nothing is mixed.
// Making the output costs the page a while, so it is made once the first
// frame is up (Open), not before it.
namespace FrontEnds::Web {

class WebAudio {
public:
    // Sounds go to the page's output, none to a recording.
    static void Install();
    // Makes the output (suspended) and arranges for it to start on the first gesture.
    static void Open();
    // Once a frame: until the output is open, sounds the game plays are
    // dropped, so the first touch does not release a pile of them at once.
    static void Update();
    // While the page is hidden nothing plays, and what was playing is dropped
    // rather than heard late when the page comes back.
    static void SetPageHidden(bool hidden);
};

} // namespace FrontEnds::Web
