#pragma once
// The drawing side of the immediate-mode GUI. Layout and the pass lifecycle live in
// GUI / GUILayout; a backend only draws controls at rectangles it is given and
// tells which buttons were clicked. The headless backend records; a windowed one
// draws. Rectangles are in screen pixels, origin at the top left, y downwards.
//
// One pass per frame: BeginPass, then the controls of every OnGUI hook in order,
// then EndPass. A click the user completed since the previous pass is reported
// by the first button drawn under it in the pass that follows.
#include "Platform/Gui/GUIContent.h"
#include "Platform/Gui/GUIStyle.h"
#include "Platform/Math/Rect.h"
#include "Platform/Math/Vector2.h"

#include <memory>
#include <string_view>

namespace Platform {

class GuiBackend {
public:
    virtual ~GuiBackend() = default;

    virtual void BeginPass() = 0;
    virtual void EndPass() = 0;

    virtual void DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) = 0;
    // Draws a button; true when it was clicked.
    virtual bool DrawButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) = 0;

    // Size of a text drawn at a font size, without any padding.
    virtual Vector2 MeasureText(std::string_view text, int fontSize) const = 0;

    // The backend the GUI draws through. Until one is set, a headless backend
    // stands in that takes its clicks from pointer input, so GUI calls are always
    // safe and scripted presses work without a window.
    static GuiBackend& Current();
    // nullptr restores the stand-in.
    static void SetCurrent(std::shared_ptr<GuiBackend> backend);
};

// Makes a backend current for a scope and restores the previous one.
class ScopedGuiBackend {
public:
    explicit ScopedGuiBackend(std::shared_ptr<GuiBackend> backend);
    ~ScopedGuiBackend();
    ScopedGuiBackend(const ScopedGuiBackend&) = delete;
    ScopedGuiBackend& operator=(const ScopedGuiBackend&) = delete;

private:
    std::shared_ptr<GuiBackend> previous_;
};

} // namespace Platform
