/*
 * Draws the immediate-mode GUI by replay. During a pass DrawLabel and DrawButton only hand the
 * control to the recorder, whose answer is the button's click result; Draw later walks the last
 * pass's records and paints them in order. MeasureText falls back to the same skin font size as
 * Draw.
 */
#include "FrontEnds/Web/CanvasGuiBackend.h"

#include "Platform/Gui/GUI.h"

#include <algorithm>

using namespace Platform;

namespace FrontEnds::Web {

namespace {

int FontSizeOf(const GUIStyle& style) { return style.fontSize > 0 ? style.fontSize : GUISkin::Default().fontSize; }

} // namespace

void CanvasGuiBackend::DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    recorder_.DrawLabel(rect, content, style);
}

bool CanvasGuiBackend::DrawButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    return recorder_.DrawButton(rect, content, style);
}

// Keeps the widest line and counts line feeds, so "ab\nc" measures two lines high; empty text is
// still one line high.
Vector2 CanvasGuiBackend::MeasureText(std::string_view text, int fontSize) const {
    const GlyphStyle style{static_cast<float>(fontSize > 0 ? fontSize : GUISkin::Default().fontSize), false, false};
    float width = 0.0f, widest = 0.0f;
    int lines = 1;
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            ++lines;
            continue;
        }
        width += fonts_.Advance(style, c);
    }
    // The last line ends without a line feed, so it is compared here.
    widest = std::max(widest, width);
    const float line = fonts_.Ascent(style) - fonts_.Descent(style);
    return {widest, line * static_cast<float>(lines)};
}

void CanvasGuiBackend::Draw(Canvas2D& canvas, FontSet& fonts, int height) const {
    const float screenHeight = static_cast<float>(height);
    for (const GuiRecord& record : recorder_.LastPass()) {
        const Rect& r = record.rect;
        // GUI rectangles start at the top left; the canvas at the bottom left.
        const Corners box = RectCorners(r.x, screenHeight - r.y - r.height, r.width, r.height);
        const bool button = record.control == GuiControl::Button;
        if (button) canvas.RoundedRect(box, Color(0.16f, 0.18f, 0.24f, 0.85f), 6.0f, 1.0f, 0.15f);
        // A button without text keeps the box drawn above.
        if (record.content.text.empty()) continue;
        const RectOffset& pad = record.style.padding;
        // With y upwards, bottom padding raises the lower edge, while top padding only shortens
        // the height: for y 10, height 30 and padding 4 on a 600 pixel screen, the edge is at 564
        // and the height 22.
        const Corners inner = RectCorners(r.x + static_cast<float>(pad.left), screenHeight - r.y - r.height + static_cast<float>(pad.bottom),
                                          r.width - static_cast<float>(pad.Horizontal()),
                                          r.height - static_cast<float>(pad.top + pad.bottom));
        const std::vector<LayoutRun> runs{
            {record.content.text, GlyphStyle{static_cast<float>(FontSizeOf(record.style)), false, false}, record.style.textColor}};
        HudRenderer::DrawText(canvas, fonts, inner, runs, button ? TextAnchor::MiddleCenter : TextAnchor::UpperLeft);
    }
}

} // namespace FrontEnds::Web
