#pragma once
// The immediate-mode GUI drawn by Dear ImGui. Each GUI pass is one ImGui frame
// with a borderless, see-through window over the whole screen in which the
// controls sit at the rectangles they are given. The GUI's rectangles are in
// screen pixels (top left origin); ImGui works in window units, so they are
// divided by the framebuffer scale on high-DPI screens.
//
// Needs a current ImGui context with a built font. `startFrame` runs before each
// ImGui frame: the window hooks its platform and renderer backends there, tests
// set the display size and the mouse by hand.
#include "Platform/Gui/GuiBackend.h"

#include <functional>

struct ImFont;

namespace Platform {

class ImGuiBackend final : public GuiBackend {
public:
    explicit ImGuiBackend(std::function<void()> startFrame) : startFrame_(std::move(startFrame)) {}

    void BeginPass() override;
    void EndPass() override;
    void DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) override;
    bool DrawButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) override;
    Vector2 MeasureText(std::string_view text, int fontSize) const override;

    // Whether the last pass had a control under the pointer or held by it: the
    // game then does not get that press.
    bool WantsPointer() const { return wantsPointer_; }
    // A pass ended since the last call, so there is something to draw.
    bool TakeFrame();

private:
    float Scale() const;
    float FontSizeOf(const GUIStyle& style) const;
    void DrawContent(const Rect& inner, const GUIContent& content, const GUIStyle& style, bool centred);

    std::function<void()> startFrame_;
    bool inFrame_ = false;
    bool frameReady_ = false;
    bool wantsPointer_ = false;
    int controls_ = 0;
};

} // namespace Platform
