#pragma once
// The immediate-mode GUI drawn by Dear ImGui. Each GUI pass is one ImGui frame;
// controls are drawn at the rectangles they are given on ImGui's foreground.
//
// Presses come from the engine's pointer, not from the device, so real and
// scripted presses reach GUI buttons alike. A click is a press and a release
// over the same button; like the headless backend, a click completed in a frame
// is reported by the first button drawn under it in that frame's pass. The GUI's rectangles are in screen pixels (top left
// origin); ImGui works in window units, so they are divided by the framebuffer
// scale on high-DPI screens.
//
// Needs a current ImGui context with a built font. `startFrame` runs before each
// ImGui frame: the window hooks its platform and renderer backends there, tests
// set the display size by hand.
#include "Platform/Gui/GuiBackend.h"

#include <functional>
#include <optional>
#include <vector>

namespace Platform {

class ImGuiBackend final : public GuiBackend {
public:
    explicit ImGuiBackend(std::function<void()> startFrame) : startFrame_(std::move(startFrame)) {}

    void BeginPass() override;
    void EndPass() override;
    void DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) override;
    bool DrawButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) override;
    Vector2 MeasureText(std::string_view text, int fontSize) const override;

private:
    float Scale() const;
    void DrawContent(const Rect& inner, const GUIContent& content, const GUIStyle& style, bool centred);

    std::function<void()> startFrame_;
    bool inFrame_ = false;
    Vector2 pointer_;             // screen pixels, top left origin
    bool pointerHeld_ = false;
    struct Click {
        Vector2 press, release;
    };
    std::optional<Vector2> press_; // where the pointer went down, while it is held
    std::vector<Click> clicks_;    // completed this frame, not yet taken by a button
};

} // namespace Platform
