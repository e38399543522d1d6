#pragma once
// Draws the user-interface model over the 3D view: every image and label that
// the canvases draw, back to front, where the layout put them. Image sprite
// names are drawing hints: "rounded" is a soft-cornered card with a shadow,
// "circle" an ellipse, "hand" and "hand-pressed" a pointing hand, "coin" a coin;
// "icon-sound", "icon-vibration" and "icon-symbols" are the option icons (a
// speaker, a phone, a marked ball), each with an "-off" form; no sprite is a
// plain rectangle; "card" is the soft-cornered card without its shadow, for a
// long list of them on a flat panel. An image's effect (the coin fountain) replaces its picture.
// Pressed buttons darken; switched-off controls fade.
//
// An opaque plain image that covers the whole screen (a full-screen panel such
// as the level map) hides everything drawn before it: Prepare finds it, Draw
// starts there, and HidesScene tells the caller to leave out the 3D view.
#include "Platform/UI/UI.h"
#include "FrontEnds/Graphics/Canvas2D.h"
#include "FrontEnds/Graphics/EffectClock.h"
#include "FrontEnds/Graphics/FontSet.h"
#include "FrontEnds/Graphics/TextLayout.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

class HudRenderer {
public:
    // Takes this frame's draw list (Draw does, when it was not taken before).
    void Prepare();
    // An opaque full-screen image is drawn this frame: nothing before it shows.
    bool HidesScene() const { return covered_; }
    void Draw(Canvas2D& canvas, FontSet& fonts, float now);

    // Draws one label's runs inside its corners (also used for text outside the HUD).
    static void DrawText(Canvas2D& canvas, FontSet& fonts, const Corners& corners, const std::vector<LayoutRun>& runs,
                         TextAnchor alignment);

private:
    void DrawImage(Canvas2D& canvas, const UIDrawItem& item, float now);
    void DrawLabel(Canvas2D& canvas, FontSet& fonts, const UIDrawItem& item, const Text& text);
    // Puts a laid-out block's glyphs on the canvas (with the soft shadow of light text).
    static void EmitText(Canvas2D& canvas, FontSet& fonts, const Corners& corners, const std::vector<LayoutRun>& runs,
                         const TextBlock& block);

    // A label's runs and layout, kept until its text, look or size changes: laying
    // text out is most of what a frame would otherwise allocate.
    struct CachedLabel {
        std::string text;
        Color color;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = true, interactable = true;
        float pixelsPerUnit = 0, width = 0, height = 0;
        std::vector<LayoutRun> runs;
        std::vector<float> runSizes; // each run's font size in canvas units
        TextBlock block;
        uint64_t drawnInFrame = 0;
    };
    std::unordered_map<Ref<Graphic>, CachedLabel> labels_;
    LayoutScratch layoutScratch_;
    uint64_t frame_ = 0;

    struct Fountain {
        Corners corners;
        Color color;
        float age;
    };
    EffectClock clock_;
    std::vector<UIDrawItem> items_;
    bool prepared_ = false;
    // The draw list's first item to draw, and whether one covers the screen.
    size_t first_ = 0;
    bool covered_ = false;
    std::vector<Fountain> deferred_;
};

} // namespace Platform
