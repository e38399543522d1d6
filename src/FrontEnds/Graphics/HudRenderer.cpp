#include "FrontEnds/Graphics/HudRenderer.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "FrontEnds/Graphics/SceneEffects.h"

#include <cmath>

namespace Platform {

namespace {

float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Color Faded(Color c) {
    float l = Luma(c);
    Color grey(l, l, l, c.a * 0.7f);
    return Color::Lerp(c, grey, 0.6f);
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Corners Offset(const Corners& c, Vector2 by) { return {c[0] + by, c[1] + by, c[2] + by, c[3] + by}; }

Corners ShrunkAboutCentre(const Corners& c, float k) {
    Vector2 centre = (c[0] + c[2]) * 0.5f;
    Corners out;
    for (size_t i = 0; i < 4; ++i) out[i] = centre + (c[i] - centre) * k;
    return out;
}

// The part of a rectangle between fractions (u0, v0) and (u1, v1) of its sides.
Corners Part(const Corners& c, float u0, float v0, float u1, float v1) {
    Vector2 across = c[3] - c[0], up = c[1] - c[0];
    auto at = [&](float u, float v) { return c[0] + across * u + up * v; };
    return {at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)};
}

// A pointing hand, its index finger up by the thumb and the other three folded
// beside it: the tutorial's hint. A pressed hand bends the finger a little and
// rings the point it taps.
void DrawHand(Canvas2D& canvas, const Corners& c, Color color, bool pressed, float unit) {
    const float w = (c[3] - c[0]).Magnitude(), h = (c[1] - c[0]).Magnitude();
    if (w < 2.0f || h < 2.0f) return;
    const float r = std::fmin(w, h);
    const Color shadow(0.1f, 0.1f, 0.15f, 0.35f * color.a);
    const Color folded = Color::Lerp(color, Color::Black(), 0.1f);
    const float fingerTop = pressed ? 0.88f : 1.0f;
    if (pressed) canvas.Ellipse(Part(c, 0.12f, 0.8f, 0.52f, 1.04f), Color(1, 1, 1, 0.35f * color.a));
    canvas.RoundedRect(Part(c, 0.14f, 0.0f, 0.94f, 0.52f), shadow, r * 0.2f, 10.0f * unit);
    canvas.RoundedRect(Part(c, 0.16f, 0.02f, 0.92f, 0.5f), color, r * 0.18f, 1.0f, 0.15f); // palm
    canvas.RoundedRect(Part(c, 0.22f, 0.3f, 0.42f, fingerTop), color, r * 0.1f, 1.0f, 0.15f); // index finger
    for (int k = 0; k < 3; ++k) {                                                            // the others, folded
        float x = 0.43f + 0.16f * static_cast<float>(k);
        canvas.RoundedRect(Part(c, x, 0.34f, x + 0.15f, 0.56f - 0.03f * static_cast<float>(k)), folded, r * 0.07f, 1.0f, 0.15f);
    }
    canvas.Ellipse(Part(c, 0.0f, 0.1f, 0.3f, 0.34f), color, 0.15f); // thumb
}

} // namespace

void HudRenderer::DrawText(Canvas2D& canvas, FontSet& fonts, const Corners& c, const std::vector<LayoutRun>& runs,
                           TextAnchor alignment) {
    if (runs.empty()) return;
    Vector2 across = c[3] - c[0], up = c[1] - c[0];
    const float width = across.Magnitude(), height = up.Magnitude();
    if (width < 0.5f || height < 0.5f) return;
    const Vector2 ex = across / width, ey = up / height;
    const TextBlock block = LayoutText(runs, width, height, alignment, fonts);
    auto toScreen = [&](float x, float y) { return c[0] + ex * x + ey * y; };
    // Light text gets a soft drop shadow so it reads over busy backgrounds.
    for (int pass = 0; pass < 2; ++pass) {
        for (const PlacedGlyph& g : block.glyphs) {
            const LayoutRun& run = runs[g.run];
            Color color = run.color;
            float drop = 0.0f;
            if (pass == 0) {
                if (Luma(color) < 0.55f || run.style.pixelSize < 12.0f) continue;
                color = Color(0.0f, 0.0f, 0.05f, color.a * 0.35f);
                drop = std::fmax(1.0f, run.style.pixelSize * 0.05f);
            }
            AtlasGlyph a = fonts.Glyph(run.style, g.codepoint);
            if (a.empty) continue;
            float x0 = g.x + a.left, x1 = g.x + a.right;
            float y0 = g.baseline + a.bottom - drop, y1 = g.baseline + a.top - drop;
            canvas.Glyph({toScreen(x0, y0), toScreen(x0, y1), toScreen(x1, y1), toScreen(x1, y0)}, a.u0, a.v0, a.u1, a.v1, color);
        }
    }
}

void HudRenderer::DrawImage(Canvas2D& canvas, const UIDrawItem& item, float now) {
    const Image* image = item.graphic.As<Image>().Get();
    if (!image) return;
    Color color = image->GetColor();
    if (color.a <= 0.003f) return;
    if (!item.interactable) color = Faded(color);
    Corners corners = item.corners;
    if (item.pressed) {
        color = Darker(color, 0.82f);
        corners = ShrunkAboutCentre(corners, 0.96f);
    }
    const float w = (corners[3] - corners[0]).Magnitude(), h = (corners[1] - corners[0]).Magnitude();
    const float unit = item.pixelsPerUnit;
    const std::string& sprite = image->sprite;
    if (image->effect == Image::Effect::CoinFountain) {
        deferred_.push_back({corners, color, clock_.Age(std::hash<Ref<Graphic>>()(item.graphic), now)});
    } else if (sprite.empty()) {
        canvas.RoundedRect(corners, color, 0.0f);
    } else if (sprite == "circle") {
        canvas.Ellipse(corners, color, 0.22f);
    } else if (sprite == "hand" || sprite == "hand-pressed") {
        DrawHand(canvas, corners, color, sprite == "hand-pressed", unit);
    } else {
        float radius = std::fmin(std::fmin(w, h) * 0.32f, 44.0f * unit);
        if (color.a > 0.8f && std::fmin(w, h) > 8.0f) {
            Vector2 down = (corners[0] - corners[1]) / std::fmax(h, 1.0f);
            canvas.RoundedRect(Offset(corners, down * (8.0f * unit)), Color(0.0f, 0.0f, 0.04f, 0.3f * color.a), radius,
                               24.0f * unit);
        }
        canvas.RoundedRect(corners, color, radius, 1.0f, 0.12f);
    }
}

void HudRenderer::Draw(Canvas2D& canvas, FontSet& fonts, float now) {
    for (const UIDrawItem& item : UI::CollectDrawList()) {
        if (const Text* text = item.graphic.As<Text>().Get()) {
            std::vector<LayoutRun> runs;
            for (const TextRun& run : text->Runs()) {
                Color color = run.style.color;
                if (!item.interactable) color = Faded(color);
                runs.push_back({run.text, {run.style.size * item.pixelsPerUnit, run.style.bold, run.style.italic}, color});
            }
            DrawText(canvas, fonts, item.corners, runs, text->alignment);
        } else {
            DrawImage(canvas, item, now);
        }
    }
    // Coins fly over everything, panels included, on their way to the counter.
    for (const Fountain& f : deferred_) DrawCoinFountain(canvas, f.corners, f.color, f.age);
    deferred_.clear();
    clock_.EndFrame();
}

} // namespace Platform
