#pragma once
// Draws the user-interface model over the 3D view: every image and label that
// the canvases draw, back to front, where the layout put them. Image sprite
// names are drawing hints: "rounded" is a soft-cornered card with a shadow,
// "circle" an ellipse, "hand" and "hand-pressed" a pointing hand; no sprite is
// a plain rectangle. An image's effect (the coin fountain) replaces its picture.
// Pressed buttons darken; switched-off controls fade.
#include "Platform/UI/UI.h"
#include "FrontEnds/Graphics/Canvas2D.h"
#include "FrontEnds/Graphics/EffectClock.h"
#include "FrontEnds/Graphics/FontSet.h"

namespace Platform {

class HudRenderer {
public:
    void Draw(Canvas2D& canvas, FontSet& fonts, float now);

    // Draws one label's runs inside its corners (also used for text outside the HUD).
    static void DrawText(Canvas2D& canvas, FontSet& fonts, const Corners& corners, const std::vector<LayoutRun>& runs,
                         TextAnchor alignment);

private:
    void DrawImage(Canvas2D& canvas, const UIDrawItem& item, float now);

    struct Fountain {
        Corners corners;
        Color color;
        float age;
    };
    EffectClock clock_;
    std::vector<Fountain> deferred_;
};

} // namespace Platform
