/*
 * Turns the UI's draw list into canvas calls once a frame. Prepare collects the list and finds the
 * topmost opaque image that covers the screen; it can run ahead of Draw, so that HidesScene is
 * known before the 3D view is drawn. Draw then walks the list from that image on, sending texts to
 * DrawLabel and the rest to DrawImage, with coin fountains held back to the end. Corners run
 * bottom left, top left, top right, bottom right along the item's own sides, so lengths and
 * fractions taken from them also hold for turned items.
 */
#include "FrontEnds/Graphics/HudRenderer.h"

#include "Platform/Input/Screen.h"

#include "Platform/UI/ControlLook.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "FrontEnds/Graphics/SceneEffects.h"

#include <cmath>

namespace Platform {

namespace {

Color Faded(Color c) { return DisabledLook(c); }

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Corners Offset(const Corners& c, Vector2 by) { return {c[0] + by, c[1] + by, c[2] + by, c[3] + by}; }

Corners ShrunkAboutCentre(const Corners& c, float k) {
    // Corners 0 and 2 lie on a diagonal, so their midpoint is the centre of a turned rectangle
    // too.
    Vector2 centre = (c[0] + c[2]) * 0.5f;
    Corners out;
    for (size_t i = 0; i < 4; ++i) out[i] = centre + (c[i] - centre) * k;
    return out;
}

// The part of a rectangle between fractions (u0, v0) and (u1, v1) of its sides.
Corners Part(const Corners& c, float u0, float v0, float u1, float v1) {
    // Measured along the two sides that meet at corner 0, so the part turns with the rectangle.
    // Fractions outside 0 to 1 reach beyond it, as the pressed hand's ring does with v = 1.04.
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
        // Fingers start at 0.43, 0.59 and 0.75 and are 0.15 wide, which leaves a gap of 0.01
        // between them and ends the last at 0.90, inside the palm's 0.92. Their tops step down
        // from 0.56 to 0.50.
        float x = 0.43f + 0.16f * static_cast<float>(k);
        canvas.RoundedRect(Part(c, x, 0.34f, x + 0.15f, 0.56f - 0.03f * static_cast<float>(k)), folded, r * 0.07f, 1.0f, 0.15f);
    }
    canvas.Ellipse(Part(c, 0.0f, 0.1f, 0.3f, 0.34f), color, 0.15f); // thumb
}

// The largest square centred in a rectangle: icons keep their shape in any box.
Corners Square(const Corners& c) {
    const float w = (c[3] - c[0]).Magnitude(), h = (c[1] - c[0]).Magnitude();
    // A side of zero length would be divided by below.
    if (w <= 0.0f || h <= 0.0f) return c;
    const float side = std::fmin(w, h);
    // Half the square's side, as a fraction of each side of the box: in a box of 200 by 100 the
    // side is 100, so u runs from 0.25 to 0.75 and v from 0 to 1.
    return Part(c, 0.5f - 0.5f * side / w, 0.5f - 0.5f * side / h, 0.5f + 0.5f * side / w, 0.5f + 0.5f * side / h);
}

// A point of the rectangle at fractions (u, v) of its sides.
Vector2 At(const Corners& c, float u, float v) { return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v; }

// A bar with round ends from a to b, `thickness` pixels across.
void Bar(Canvas2D& canvas, Vector2 a, Vector2 b, float thickness, Color color) {
    Vector2 along = b - a;
    const float length = along.Magnitude();
    // Points this close give no usable direction to normalise.
    if (length < 0.01f) return;
    along = along / length;
    const Vector2 across(-along.y * thickness * 0.5f, along.x * thickness * 0.5f);
    // Each end is pushed out by half the thickness, the same as the corner radius, so the round
    // caps are centred on a and b and the bar is one thickness longer than their distance.
    const Vector2 pad = along * (thickness * 0.5f);
    canvas.RoundedRect({a - pad - across, a - pad + across, b + pad + across, b + pad - across}, color, thickness * 0.5f);
}

// The "off" stroke across an icon, with a dark edge so it parts from what it crosses.
void OffStroke(Canvas2D& canvas, const Corners& c, Color color) {
    const float side = (c[3] - c[0]).Magnitude();
    const Vector2 a = At(c, 0.14f, 0.86f), b = At(c, 0.86f, 0.14f);
    // The dark bar goes first and is twice as wide, so 0.04 of the side shows along each edge of
    // the coloured one. The width stands for both sides, so the icon box has to be square.
    Bar(canvas, a, b, side * 0.16f, Color(0.02f, 0.03f, 0.08f, 0.8f * color.a));
    Bar(canvas, a, b, side * 0.08f, color);
}

// A speaker: its box and its widening cone, then sound bars beside it or, muted, a cross.
void DrawSoundIcon(Canvas2D& canvas, const Corners& c, Color color, bool on) {
    canvas.RoundedRect(Part(c, 0.1f, 0.38f, 0.3f, 0.62f), color, 0.0f);
    const int slices = 6;
    for (int k = 0; k < slices; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(slices - 1);
        // Slices are 0.05 wide but only 0.045 apart, so neighbours overlap and no seam shows in
        // the cone. The half height grows from 0.13 at the box to 0.37 at the mouth.
        const float u = 0.28f + 0.045f * static_cast<float>(k), half = 0.13f + 0.24f * t;
        canvas.RoundedRect(Part(c, u, 0.5f - half, u + 0.05f, 0.5f + half), color, 0.0f);
    }
    const float side = (c[3] - c[0]).Magnitude();
    if (on) {
        for (int k = 0; k < 2; ++k) {
            const float u = 0.7f + 0.15f * static_cast<float>(k), half = 0.14f + 0.12f * static_cast<float>(k);
            Bar(canvas, At(c, u, 0.5f - half), At(c, u, 0.5f + half), side * 0.07f, color);
        }
    } else {
        Bar(canvas, At(c, 0.68f, 0.36f), At(c, 0.92f, 0.64f), side * 0.07f, color);
        Bar(canvas, At(c, 0.68f, 0.64f), At(c, 0.92f, 0.36f), side * 0.07f, color);
    }
}

// A phone with a lit screen, shaking marks at its sides while vibration is on.
void DrawVibrationIcon(Canvas2D& canvas, const Corners& c, Color color, bool on) {
    const float side = (c[3] - c[0]).Magnitude();
    canvas.RoundedRect(Part(c, 0.33f, 0.12f, 0.67f, 0.88f), color, side * 0.07f);
    canvas.RoundedRect(Part(c, 0.39f, 0.22f, 0.61f, 0.76f), Color(0.02f, 0.03f, 0.08f, 0.55f * color.a), side * 0.02f);
    if (on) {
        for (float u : {0.2f, 0.8f}) Bar(canvas, At(c, u, 0.34f), At(c, u, 0.66f), side * 0.06f, color);
        for (float u : {0.08f, 0.92f}) Bar(canvas, At(c, u, 0.41f), At(c, u, 0.59f), side * 0.06f, color);
    } else {
        OffStroke(canvas, c, color);
    }
}

// A ball carrying a mark, as the balls on the board do while symbols are on.
void DrawSymbolsIcon(Canvas2D& canvas, const Corners& c, Color color, bool on) {
    canvas.Ellipse(Part(c, 0.14f, 0.14f, 0.86f, 0.86f), color, 0.15f);
    const Color ink(0.06f, 0.07f, 0.12f, color.a);
    // The bottom, left, top and right points of the mark stand in for the four corners, which
    // gives a square turned by 45 degrees.
    canvas.RoundedRect({At(c, 0.5f, 0.28f), At(c, 0.28f, 0.5f), At(c, 0.5f, 0.72f), At(c, 0.72f, 0.5f)}, ink, 0.0f);
    if (!on) OffStroke(canvas, c, color);
}

// With a start position of 0, rfind can match only at the beginning and does not search the rest
// of the text.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

// Lays the runs out afresh on each call, where DrawLabel keeps its layouts. Boxes under half a
// pixel are dropped, which also keeps EmitText from dividing by zero.
void HudRenderer::DrawText(Canvas2D& canvas, FontSet& fonts, const Corners& c, const std::vector<LayoutRun>& runs,
                           TextAnchor alignment) {
    if (runs.empty()) return;
    Vector2 across = c[3] - c[0], up = c[1] - c[0];
    const float width = across.Magnitude(), height = up.Magnitude();
    if (width < 0.5f || height < 0.5f) return;
    EmitText(canvas, fonts, c, runs, LayoutText(runs, width, height, alignment, fonts));
}

void HudRenderer::EmitText(Canvas2D& canvas, FontSet& fonts, const Corners& c, const std::vector<LayoutRun>& runs,
                           const TextBlock& block) {
    Vector2 across = c[3] - c[0], up = c[1] - c[0];
    const float width = across.Magnitude(), height = up.Magnitude();
    // Glyph positions are pixels from corner 0, x along the bottom side and y up the left one;
    // these unit vectors carry them to the screen, turned with the box. Callers have to rule out a
    // zero width or height first.
    const Vector2 ex = across / width, ey = up / height;
    auto toScreen = [&](float x, float y) { return c[0] + ex * x + ey * y; };
    // Light text gets a soft drop shadow so it reads over busy backgrounds.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass draws the shadows of the whole block and the second the text, so a
        // glyph's shadow cannot darken the neighbour drawn before it.
        for (const PlacedGlyph& g : block.glyphs) {
            const LayoutRun& run = runs[g.run];
            Color color = run.color;
            float drop = 0.0f;
            if (pass == 0) {
                // Dark text and text under 12 pixels go without a shadow.
                if (Luma(color) < 0.55f || run.style.pixelSize < 12.0f) continue;
                color = Color(0.0f, 0.0f, 0.05f, color.a * 0.35f);
                // A twentieth of the size but at least one pixel: 40 pixel text drops its shadow
                // by 2, 14 pixel text by 1.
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

// Draws one image by its effect first and its sprite name second. The colour is faded or darkened
// before that choice, so all the shapes show the disabled and pressed looks alike. Graphics that
// are not images are ignored, as are nearly transparent ones.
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
        // Kept by value until the list is done, since the coins must end up above items that come
        // later. The hash of the graphic is the key for its age, so the effect is followed from
        // frame to frame by its graphic.
        deferred_.push_back({corners, color, clock_.Age(std::hash<Ref<Graphic>>()(item.graphic), now)});
    } else if (sprite.empty()) {
        canvas.RoundedRect(corners, color, 0.0f);
    } else if (sprite == "circle") {
        canvas.Ellipse(corners, color, 0.22f);
    } else if (sprite == "hand" || sprite == "hand-pressed") {
        DrawHand(canvas, corners, color, sprite == "hand-pressed", unit);
    } else if (sprite == "coin") {
        canvas.Coin(Square(corners), color);
    } else if (StartsWith(sprite, "icon-")) {
        const bool off = sprite.size() > 4 && sprite.compare(sprite.size() - 4, 4, "-off") == 0;
        // Cuts the role out between "icon-" and an optional "-off": "icon-sound-off" has 14
        // characters, so 14 - 5 - 4 = 5 are taken from position 5, giving "sound". A role that is
        // not matched below draws nothing.
        const std::string role = sprite.substr(5, sprite.size() - 5 - (off ? 4 : 0));
        const Corners square = Square(corners);
        if (role == "sound") DrawSoundIcon(canvas, square, color, !off);
        else if (role == "vibration") DrawVibrationIcon(canvas, square, color, !off);
        else if (role == "symbols") DrawSymbolsIcon(canvas, square, color, !off);
    } else {
        // Any other name ends up here as a card. The radius is 0.32 of the shorter side, capped at
        // 44 canvas units: at one pixel per unit a side of 100 gives 32, and a side of 200 gives
        // 44 instead of 64.
        float radius = std::fmin(std::fmin(w, h) * 0.32f, 44.0f * unit);
        if (sprite != "card" && color.a > 0.8f && std::fmin(w, h) > 8.0f) {
            // Down is taken along the card's own side, so the shadow of a turned card shifts with
            // it. Clearly translucent cards skip this step, as the shadow would show through them.
            Vector2 down = (corners[0] - corners[1]) / std::fmax(h, 1.0f);
            canvas.RoundedRect(Offset(corners, down * (8.0f * unit)), Color(0.0f, 0.0f, 0.04f, 0.3f * color.a), radius,
                               24.0f * unit);
        }
        canvas.RoundedRect(corners, color, radius, 1.0f, 0.12f);
    }
}

void HudRenderer::Prepare() {
    UI::CollectDrawList(items_);
    prepared_ = true;
    first_ = 0;
    covered_ = false;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Searched from the end, because later items are drawn on top: the first match hides the most.
    // The index runs one ahead, since a size_t cannot go below zero to end the loop.
    for (size_t i = items_.size(); i > 0; --i) {
        const UIDrawItem& item = items_[i - 1];
        const Image* image = item.graphic.As<Image>().Get();
        // Only an image that is drawn as a flat, fully opaque rectangle may count. A sprite can
        // leave corners open, an effect replaces the picture, and a disabled image has its colour
        // changed when drawn.
        if (!image || !image->sprite.empty() || image->effect != Image::Effect::None || image->GetColor().a < 1.0f ||
            !item.interactable)
            continue;
        // Axis-aligned and over every pixel: the corners are the screen's or beyond.
        const Corners& c = item.corners;
        // The bounds of a turned panel can span the screen while its corners leave parts of it
        // bare, so it must be upright as well. The comparison is exact; a panel that just misses
        // it is drawn in the normal way.
        const bool upright = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
        if (!upright || item.bounds.XMin() > 0.0f || item.bounds.YMin() > 0.0f || item.bounds.XMax() < w ||
            item.bounds.YMax() < h)
            continue;
        first_ = i - 1;
        covered_ = true;
        break;
    }
}

// Draws a label from its cache entry, refreshed in two steps: a change of text or look rebuilds
// the runs and the layout, a change of scale or box size only the layout. Position is not
// compared, because EmitText places the block by the current corners, so a label that moves costs
// no new layout.
void HudRenderer::DrawLabel(Canvas2D& canvas, FontSet& fonts, const UIDrawItem& item, const Text& text) {
    const Corners& c = item.corners;
    const float width = (c[3] - c[0]).Magnitude(), height = (c[1] - c[0]).Magnitude();
    if (width < 0.5f || height < 0.5f) return;
    CachedLabel& label = labels_[item.graphic];
    // A new entry has drawnInFrame 0, which no drawn frame uses as Draw counts up first; without
    // this test a label matching the default values would never get its runs. A field of Text that
    // affects the runs must be compared here and copied below.
    const bool sameText = label.drawnInFrame != 0 && label.text == text.GetText() && label.color == text.GetColor() &&
                          label.fontSize == text.fontSize && label.fontStyle == text.fontStyle &&
                          label.alignment == text.alignment && label.richText == text.supportRichText &&
                          label.interactable == item.interactable;
    const bool samePlace = label.pixelsPerUnit == item.pixelsPerUnit && label.width == width && label.height == height;
    if (!sameText) {
        label.text = text.GetText();
        label.color = text.GetColor();
        label.fontSize = text.fontSize;
        label.fontStyle = text.fontStyle;
        label.alignment = text.alignment;
        label.richText = text.supportRichText;
        label.interactable = item.interactable;
        label.runs.clear();
        label.runSizes.clear();
        for (const TextRun& run : text.Runs()) {
            Color color = run.style.color;
            if (!item.interactable) color = Faded(color);
            label.runs.push_back({run.text, {run.style.size, run.style.bold, run.style.italic}, color});
            label.runSizes.push_back(run.style.size);
        }
    }
    if (!sameText || !samePlace) {
        // A label that only grows or shrinks (a pulse) keeps its runs and is laid out
        // again at its new size in the storage the last layout left.
        label.pixelsPerUnit = item.pixelsPerUnit;
        label.width = width;
        label.height = height;
        // Scaled from the size kept in canvas units, not from the last pixel size, so changes do
        // not pile up: size 30 is 45 pixels at a scale of 1.5 and 60 at 2.
        for (size_t r = 0; r < label.runs.size(); ++r) label.runs[r].style.pixelSize = label.runSizes[r] * item.pixelsPerUnit;
        LayoutText(label.runs, width, height, text.alignment, fonts, layoutScratch_, label.block);
    }
    // Set even when there are no runs to draw, as Draw drops each entry that lacks the current
    // frame's number.
    label.drawnInFrame = frame_;
    if (!label.runs.empty()) EmitText(canvas, fonts, c, label.runs, label.block);
}

void HudRenderer::Draw(Canvas2D& canvas, FontSet& fonts, float now) {
    // Counted before any label is drawn, so that 0 stays free to mean a label not drawn yet.
    ++frame_;
    if (!prepared_) Prepare();
    // The list serves one frame only: the next Draw collects again unless Prepare was called
    // before it.
    prepared_ = false;
    size_t first = first_;
    if (covered_) {
        // The covering image is a plain opaque rectangle over every pixel: a clear draws it.
        canvas.ClearTo(items_[first].graphic->GetColor());
        ++first;
    }
    for (size_t i = first; i < items_.size(); ++i) {
        const UIDrawItem& item = items_[i];
        if (const Text* text = item.graphic.As<Text>().Get()) DrawLabel(canvas, fonts, item, *text);
        else DrawImage(canvas, item, now);
    }
    // Labels not drawn this frame (gone, or hidden) give their room back.
    std::erase_if(labels_, [&](const auto& entry) { return entry.second.drawnInFrame != frame_; });
    // Coins fly over everything, panels included, on their way to the counter.
    for (const Fountain& f : deferred_) DrawCoinFountain(canvas, f.corners, f.color, f.age);
    // Clearing keeps the vector's storage for the next frame's fountains.
    deferred_.clear();
    clock_.EndFrame();
}

} // namespace Platform
