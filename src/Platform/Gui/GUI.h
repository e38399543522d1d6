#pragma once
// Controls at fixed rectangles, the skin, and the GUI pass. Call the controls from
// an OnGUI hook; they draw through the current backend (GuiBackend::Current()).
// Rectangles are in screen pixels, origin at the top left, y downwards.
//
// The engine runs one pass per frame: it begins in the frame's GUI stage, before
// the OnGUI hooks, and ends at the end of the frame. Install() hooks the pass into
// the frame loop; every control and SetCurrent call it, so nobody has to.
#include "Platform/Gui/GUIContent.h"
#include "Platform/Gui/GUIStyle.h"
#include "Platform/Gui/Texture2D.h"
#include "Platform/Math/Rect.h"

#include <string_view>

namespace Platform {

class GUI {
public:
    // A button showing a texture; true in the pass that sees a click on it.
    static bool Button(const Rect& rect, const Texture2D& image);
    static bool Button(const Rect& rect, std::string_view text);
    static bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);

    static void Label(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text, const GUIStyle& style);
    static void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);

    // The skin every control without an explicit style uses; code may change it.
    // Engine::Reset restores the default.
    static GUISkin& Skin();
    // A style's font size with 0 resolved to the skin's.
    static int FontSizeOf(const GUIStyle& style);

    static void Install();
    static void BeginPass();
    static void EndPass();
    static bool InPass();
    // Opens a pass if none is open (a control drawn outside the engine's pass).
    static void EnsurePass();
};

} // namespace Platform
