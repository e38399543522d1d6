/*
 * Draws GUI labels and buttons into one full-screen ImGui window per pass. BeginPass opens the
 * ImGui frame and that window, the draw calls add shapes and text to its draw list, and EndPass
 * closes and renders it and marks a frame as ready for TakeFrame. A draw call opens a pass itself
 * when none is open, but EndPass must still follow before there is a frame to show. Rectangles and
 * font sizes are divided by the scale on the way in, and measured text is multiplied by it on the
 * way out.
 */
#include "Platform/Window/ImGuiBackend.h"

#include "Platform/Gui/GUI.h"

#include <imgui.h>

#include <string>

namespace Platform {

namespace {

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

} // namespace

// Callers divide by this, so a scale of zero or less becomes 1. The horizontal scale serves both
// axes.
float ImGuiBackend::Scale() const {
    float s = ImGui::GetIO().DisplayFramebufferScale.x;
    return s > 0.0f ? s : 1.0f;
}

float ImGuiBackend::FontSizeOf(const GUIStyle& style) const { return static_cast<float>(GUI::FontSizeOf(style)) / Scale(); }

void ImGuiBackend::BeginPass() {
    // ImGui does not allow a new frame inside an open one, so a pass left open is finished first.
    if (inFrame_) EndPass();
    // Must precede NewFrame(), which reads the display size and the input set here.
    if (startFrame_) startFrame_();
    ImGui::NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoMove);
    // Begin() has taken the padding and border by now; the count must match the two pushes above.
    ImGui::PopStyleVar(2);
    inFrame_ = true;
    controls_ = 0;
}

void ImGuiBackend::EndPass() {
    if (!inFrame_) return;
    // Read once all controls of the pass are submitted, so the answer covers every button.
    wantsPointer_ = ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive();
    ImGui::End();
    ImGui::Render();
    inFrame_ = false;
    frameReady_ = true;
}

bool ImGuiBackend::TakeFrame() {
    bool ready = frameReady_;
    frameReady_ = false;
    return ready;
}

// An image alone fills the rectangle. Next to text it becomes a square as high as the rectangle,
// and the text gets the rest: at scale 1, a 100 x 20 rectangle at x 10 has its square from 10 to
// 30 and its text area from 32.
void ImGuiBackend::DrawContent(const Rect& inner, const GUIContent& content, const GUIStyle& style, bool centred) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    const float s = Scale();
    ImVec2 min(inner.x / s, inner.y / s), max((inner.x + inner.width) / s, (inner.y + inner.height) / s);
    if (content.image) {
        // Textures here are plain colours (the engine's black, white and clear ones).
        if (content.text.empty()) {
            list->AddRectFilled(min, max, ToImColor(content.image->color));
        } else {
            float side = max.y - min.y;
            list->AddRectFilled(min, ImVec2(min.x + side, max.y), ToImColor(content.image->color));
            min.x += side + 2.0f;
        }
    }
    if (content.text.empty()) return;
    const float size = FontSizeOf(style);
    ImFont* font = ImGui::GetFont();
    ImVec2 pos = min;
    if (centred) {
        // Measured without a width limit or wrapping. Text 60 wide in an area of 100 starts 20 in;
        // text wider than the area sticks out equally on both sides.
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, content.text.c_str());
        pos = ImVec2(min.x + (max.x - min.x - extent.x) * 0.5f, min.y + (max.y - min.y - extent.y) * 0.5f);
    }
    list->AddText(font, size, pos, ToImColor(style.textColor), content.text.c_str());
}

void ImGuiBackend::DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    if (!inFrame_) BeginPass();
    const float s = Scale();
    Rect reach = style.overflow.Add(rect);
    ImDrawList* list = ImGui::GetWindowDrawList();
    // Clips to the rectangle grown by the style's overflow, while the content is placed in the one
    // shrunk by its padding. The final argument keeps the clip within the window's own.
    list->PushClipRect(ImVec2(reach.x / s, reach.y / s), ImVec2((reach.x + reach.width) / s, (reach.y + reach.height) / s), true);
    DrawContent(style.padding.Remove(rect), content, style, false);
    list->PopClipRect();
}

bool ImGuiBackend::DrawButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    if (!inFrame_) BeginPass();
    const float s = Scale();
    ImVec2 min(rect.x / s, rect.y / s);
    ImVec2 size(rect.width / s, rect.height / s);
    // ImGui rejects an item of zero size; anything under one window unit is neither drawn nor
    // clickable.
    if (size.x < 1.0f || size.y < 1.0f) return false;
    ImGui::SetCursorScreenPos(min);
    // The buttons share one label, so the running number tells them apart. It restarts with each
    // pass, so ImGui follows a press across frames as long as the buttons are drawn in the same
    // order.
    ImGui::PushID(controls_++);
    bool clicked = ImGui::InvisibleButton("##button", size);
    // These queries refer to the last item submitted, so they must directly follow the button.
    bool held = ImGui::IsItemActive(), hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    ImGuiCol look = held ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
    ImGui::GetWindowDrawList()->AddRectFilled(min, ImVec2(min.x + size.x, min.y + size.y), ImGui::GetColorU32(look), 4.0f);
    DrawContent(style.padding.Remove(rect), content, style, true);
    return clicked;
}

Vector2 ImGuiBackend::MeasureText(std::string_view text, int fontSize) const {
    // Takes the first font of the atlas instead of the current one, because measuring does not
    // open a frame.
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    // Without a loaded font the size is estimated from the byte count: four bytes at size 20 give
    // 40 x 25.
    if (!font || !font->IsLoaded()) return {static_cast<float>(text.size()) * static_cast<float>(fontSize) * 0.5f, static_cast<float>(fontSize) * 1.25f};
    const float s = Scale();
    // A string_view need not end in a zero byte, which c_str() guarantees.
    std::string copy(text);
    ImVec2 extent = font->CalcTextSizeA(static_cast<float>(fontSize) / s, FLT_MAX, 0.0f, copy.c_str());
    return {extent.x * s, extent.y * s};
}

} // namespace Platform
