#include "FrontEnds/Graphics/KeyBadges.h"

#include "FrontEnds/Graphics/HudRenderer.h"

#include <algorithm>

namespace Platform {

void DrawKeyBadges(Canvas2D& canvas, FontSet& fonts, const std::vector<KeyBadgeLook>& badges) {
    // Dark ink on a warm light face: reads on the dark HUD and on the board alike.
    const Color face(1.0f, 0.86f, 0.35f, 1.0f), ink(0.08f, 0.07f, 0.12f, 1.0f), edge(0.0f, 0.0f, 0.05f, 0.55f);
    for (const KeyBadgeLook& badge : badges) {
        const float h = badge.size, w = std::max(h, h * 0.62f * static_cast<float>(badge.text.size()) + h * 0.38f);
        const float x = badge.at.x - w * 0.5f, y = badge.at.y - h * 0.5f;
        canvas.RoundedRect(RectCorners(x - 2, y - 3, w + 4, h + 4), edge, h * 0.3f, 3.0f);
        canvas.RoundedRect(RectCorners(x, y, w, h), face, h * 0.28f);
        HudRenderer::DrawText(canvas, fonts, RectCorners(x, y, w, h), {{badge.text, {h * 0.72f, true, false}, ink}},
                              TextAnchor::MiddleCenter);
    }
}

} // namespace Platform
