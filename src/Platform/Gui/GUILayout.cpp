/*
 * Computes a rectangle for each control from its content, style and options, then has GUI draw it
 * there. Controls inside a horizontal group advance a cursor to the right; a control outside one
 * forms a row by itself, and rows stack downwards. Neighbouring margins collapse to the larger of
 * the two instead of adding up. The position is kept in one shared state that a new pass, and the
 * start or end of an area, sets back.
 */
#include "Platform/Gui/GUILayout.h"

#include "Platform/Gui/GUI.h"
#include "Platform/Gui/GuiBackend.h"

#include <algorithm>
#include <optional>

namespace Platform {

namespace {
struct LayoutState {
    // Left edge rows start from: the screen's, or the open area's.
    float left = 0.0f;
    // Top of the next row, before its margin.
    float rowTop = 0.0f;
    // Bottom margin the last row asked for; collapses with the next row's top margin.
    float rowBottomMargin = 0.0f;

    // Number of open BeginHorizontal calls; 0 means the next control makes its own row.
    int rowDepth = 0;
    float cursorX = 0.0f;
    float rightMargin = 0.0f;
    // Where the row being built ends and the margin it wants below.
    float rowBottom = 0.0f;
    float rowNextMargin = 0.0f;
    bool rowHasControls = false;
};
LayoutState& State() {
    static LayoutState state;
    return state;
}

void StartRow(LayoutState& s) {
    s.cursorX = s.left;
    s.rightMargin = 0.0f;
    s.rowBottom = s.rowTop;
    s.rowNextMargin = 0.0f;
    s.rowHasControls = false;
}

void FinishRow(LayoutState& s) {
    // A row without controls takes no space: the next row keeps the same top and the margin still
    // pending from above.
    if (!s.rowHasControls) return;
    s.rowTop = s.rowBottom;
    s.rowBottomMargin = s.rowNextMargin;
}

Vector2 ContentSize(const GUIContent& content, const GUIStyle& style) {
    Vector2 size = GuiBackend::Current().MeasureText(content.text, GUI::FontSizeOf(style));
    if (content.image) {
        // Image and text count side by side: text of 40 by 16 with an image of 32 by 32 gives 72
        // by 32 before padding.
        size.x += static_cast<float>(content.image->width);
        size.y = std::max(size.y, static_cast<float>(content.image->height));
    }
    return {size.x + static_cast<float>(style.padding.Horizontal()), size.y + static_cast<float>(style.padding.Vertical())};
}
} // namespace

void GUILayout::ResetLayout() { State() = LayoutState{}; }

void GUILayout::BeginArea(const Rect& area) {
    // Must come before the area is set, because opening a pass resets the layout and would wipe
    // it.
    GUI::EnsurePass();
    LayoutState& s = State();
    s = LayoutState{};
    s.left = area.x;
    s.rowTop = area.y;
}

void GUILayout::EndArea() { State() = LayoutState{}; }

void GUILayout::BeginHorizontal() {
    GUI::EnsurePass();
    LayoutState& s = State();
    // Only the outermost group starts a row; nested groups continue it at the same cursor, and the
    // matching last end finishes it.
    if (s.rowDepth++ == 0) StartRow(s);
}

void GUILayout::EndHorizontal() {
    LayoutState& s = State();
    if (s.rowDepth == 0) return; // unbalanced: nothing to end
    if (--s.rowDepth == 0) FinishRow(s);
}

Rect GUILayout::Place(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    GUI::EnsurePass();
    LayoutState& s = State();
    const bool standalone = s.rowDepth == 0;
    if (standalone) StartRow(s);

    std::optional<float> fixedWidth;
    std::optional<float> fixedHeight;
    // When an option of the same kind is given twice, the later one wins; negative sizes become 0.
    for (const GUILayoutOption& o : options) {
        if (o.type == GUILayoutOption::Type::FixedWidth) fixedWidth = std::max(0.0f, o.value);
        else fixedHeight = std::max(0.0f, o.value);
    }
    // The text is measured only when at least one side is left to the content.
    Vector2 size = (fixedWidth && fixedHeight) ? Vector2{} : ContentSize(content, style);
    const float width = fixedWidth.value_or(size.x);
    const float height = fixedHeight.value_or(size.y);

    const RectOffset& m = style.margin;
    // If the previous control wants 4 on its right and this one 6 on its left, the gap is 6, not
    // 10.
    const float x = s.cursorX + std::max(s.rightMargin, static_cast<float>(m.left));
    const float y = s.rowTop + std::max(s.rowBottomMargin, static_cast<float>(m.top));
    s.cursorX = x + width;
    s.rightMargin = static_cast<float>(m.right);
    // The tallest control sets the row's end. With the row top at 0, a top margin of 4 and a
    // height of 20, the next row starts from 24, plus the larger of the two margins between them.
    s.rowBottom = std::max(s.rowBottom, y + height);
    s.rowNextMargin = std::max(s.rowNextMargin, static_cast<float>(m.bottom));
    s.rowHasControls = true;

    if (standalone) FinishRow(s);
    return {x, y, width, height};
}

void GUILayout::Label(std::string_view text, const GUILayoutOptions& options) {
    Label(GUIContent(text), GUI::Skin().label, options);
}

void GUILayout::Label(std::string_view text, const GUIStyle& style, const GUILayoutOptions& options) {
    Label(GUIContent(text), style, options);
}

void GUILayout::Label(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    GUI::Label(Place(content, style, options), content, style);
}

bool GUILayout::Button(std::string_view text, const GUILayoutOptions& options) {
    return Button(GUIContent(text), GUI::Skin().button, options);
}

bool GUILayout::Button(const Texture2D& image, const GUILayoutOptions& options) {
    return Button(GUIContent(image), GUI::Skin().button, options);
}

bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    return GUI::Button(Place(content, style, options), content, style);
}

} // namespace Platform
