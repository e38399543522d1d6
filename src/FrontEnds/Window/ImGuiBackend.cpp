/*
 * Turns the engine's pointer events and GUI rectangles into filled shapes and text on ImGui's
 * foreground draw list. BeginPass snapshots the pointer, pairs presses with releases and starts
 * the ImGui frame. Label and button calls then draw into that frame, opening one themselves if
 * none is open, and buttons take the paired clicks. EndPass closes the frame. Hit tests stay in
 * screen pixels, and only what is handed to ImGui is divided by Scale.
 */
#include "FrontEnds/Window/ImGuiBackend.h"

#include "Platform/Gui/GUI.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"

#include <imgui.h>

#include <string>

namespace Platform {

namespace {

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Engine screen points have their origin at the bottom left; GUI rectangles at the top left.
Vector2 FromScreen(Vector2 p) { return {p.x, static_cast<float>(Screen::Height()) - p.y}; }

} // namespace

float ImGuiBackend::Scale() const {
    float s = ImGui::GetIO().DisplayFramebufferScale.x;
    // Callers divide by this, so a scale not yet set counts as 1.
    return s > 0.0f ? s : 1.0f;
}

void ImGuiBackend::BeginPass() {
    // ImGui needs the previous frame ended before NewFrame, so a pass left open is closed here.
    if (inFrame_) EndPass();
    if (startFrame_) startFrame_();
    pointer_ = FromScreen(Input::MousePosition());
    pointerHeld_ = Input::GetMouseButton(0);
    clicks_.clear();
    for (const PointerInput& e : Input::FramePointerEvents()) {
        // press_ outlives the pass, so a press in one frame pairs with a release several frames
        // later. A second press replaces the first, and a release without a press is ignored.
        if (e.action == PointerAction::Down) press_ = FromScreen(e.position);
        if (e.action == PointerAction::Up && press_) {
            clicks_.push_back({*press_, FromScreen(e.position)});
            press_.reset();
        }
    }
    // ImGui sees the same pointer, for the looks of hovered and held buttons.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(pointer_.x / Scale(), pointer_.y / Scale());
    io.MouseDown[0] = pointerHeld_;
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiBackend::EndPass() {
    if (!inFrame_) return;
    // Render only finishes ImGui's draw data; putting it on the screen is left to the caller.
    ImGui::Render();
    inFrame_ = false;
}

void ImGuiBackend::DrawContent(const Rect& inner, const GUIContent& content, const GUIStyle& style, bool centred) {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float s = Scale();
    ImVec2 min(inner.x / s, inner.y / s), max((inner.x + inner.width) / s, (inner.y + inner.height) / s);
    if (content.image) {
        // Textures here are plain colours (the engine's black, white and clear ones).
        if (content.text.empty()) {
            list->AddRectFilled(min, max, ToImColor(content.image->color));
        } else {
            // The swatch is a square as high as the area: at scale 2, a 40-pixel-high area gives a
            // 20-unit square, and the text starts 22 units in.
            float side = max.y - min.y;
            list->AddRectFilled(min, ImVec2(min.x + side, max.y), ToImColor(content.image->color));
            min.x += side + 2.0f;
        }
    }
    if (content.text.empty()) return;
    const float size = static_cast<float>(GUI::FontSizeOf(style)) / s;
    ImFont* font = ImGui::GetFont();
    ImVec2 pos = min;
    if (centred) {
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, content.text.c_str());
        // Text wider than the area gets a negative offset and overhangs both sides equally: 120
        // units in 100 starts 10 units to the left.
        pos = ImVec2(min.x + (max.x - min.x - extent.x) * 0.5f, min.y + (max.y - min.y - extent.y) * 0.5f);
    }
    list->AddText(font, size, pos, ToImColor(style.textColor), content.text.c_str());
}

void ImGuiBackend::DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    if (!inFrame_) BeginPass();
    const float s = Scale();
    // The clip area is the rectangle grown by the style's overflow, while padding alone places the
    // text.
    Rect reach = style.overflow.Add(rect);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->PushClipRect(ImVec2(reach.x / s, reach.y / s), ImVec2((reach.x + reach.width) / s, (reach.y + reach.height) / s), true);
    DrawContent(style.padding.Remove(rect), content, style, false);
    list->PopClipRect();
}

bool ImGuiBackend::DrawButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    if (!inFrame_) BeginPass();
    bool clicked = false;
    for (auto it = clicks_.begin(); it != clicks_.end(); ++it)
        if (rect.Contains(it->press) && rect.Contains(it->release)) {
            // Taking the click out keeps a later overlapping button from reporting it too; erasing
            // invalidates the iterator, so the loop must stop here.
            clicks_.erase(it);
            clicked = true;
            break;
        }
    const bool hovered = rect.Contains(pointer_);
    // The look follows the pointer's present place, so a press begun elsewhere and dragged here
    // also shows as held, though its release clicks nothing.
    const ImGuiCol look = hovered && pointerHeld_ ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
    const float s = Scale();
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(rect.x / s, rect.y / s), ImVec2((rect.x + rect.width) / s, (rect.y + rect.height) / s),
                                                  ImGui::GetColorU32(look), 4.0f);
    DrawContent(style.padding.Remove(rect), content, style, true);
    return clicked;
}

Vector2 ImGuiBackend::MeasureText(std::string_view text, int fontSize) const {
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    // Without a loaded font the size is estimated from the byte count: four bytes at size 20 give
    // 40 by 25.
    if (!font || !font->IsLoaded())
        return {static_cast<float>(text.size()) * static_cast<float>(fontSize) * 0.5f, static_cast<float>(fontSize) * 1.25f};
    const float s = Scale();
    // A string_view need not end in a null character, which CalcTextSizeA relies on when given no
    // end pointer.
    std::string copy(text);
    ImVec2 extent = font->CalcTextSizeA(static_cast<float>(fontSize) / s, FLT_MAX, 0.0f, copy.c_str());
    return {extent.x * s, extent.y * s};
}

} // namespace Platform
