/*
 * Opens and closes the GUI pass around the frame's controls and forwards each control to the
 * current backend. The short overloads wrap their text or image in a GUIContent, take the style
 * from the skin and end in the full overload, which makes sure a pass is open before it draws. The
 * open-pass flag and the skin live in one shared state.
 */
#include "Platform/Gui/GUI.h"

#include "Platform/Gui/GUILayout.h"
#include "Platform/Gui/GuiBackend.h"
#include "Platform/Scene/Engine.h"

namespace Platform {

namespace {
struct PassState {
    bool installed = false;
    bool inPass = false;
    GUISkin skin = GUISkin::Default();
};
PassState& State() {
    static PassState state;
    return state;
}
} // namespace

void GUI::Install() {
    PassState& s = State();
    // BeginPass comes through here every time, so without this test each pass would register the
    // systems and the reset hook again.
    if (s.installed) return;
    s.installed = true;
    Engine::RegisterSystem(FrameStage::GUI, [] { GUI::BeginPass(); });
    Engine::RegisterSystem(FrameStage::EndOfFrame, [] { GUI::EndPass(); });
    Engine::RegisterResetHook([] {
        GUI::EndPass();
        State().skin = GUISkin::Default();
    });
}

void GUI::BeginPass() {
    Install();
    PassState& s = State();
    // A control drawn before the GUI stage may have opened a pass already; ending it first keeps
    // the backend's begin and end calls paired.
    if (s.inPass) EndPass();
    s.inPass = true;
    GUILayout::ResetLayout();
    GuiBackend::Current().BeginPass();
}

void GUI::EndPass() {
    PassState& s = State();
    // Lets the end-of-frame system and the reset hook both call this, whether or not a pass is
    // open.
    if (!s.inPass) return;
    s.inPass = false;
    GuiBackend::Current().EndPass();
}

bool GUI::InPass() { return State().inPass; }

void GUI::EnsurePass() {
    if (!State().inPass) BeginPass();
}

GUISkin& GUI::Skin() { return State().skin; }

int GUI::FontSizeOf(const GUIStyle& style) { return style.fontSize > 0 ? style.fontSize : State().skin.fontSize; }

bool GUI::Button(const Rect& rect, const Texture2D& image) { return Button(rect, GUIContent(image), Skin().button); }

bool GUI::Button(const Rect& rect, std::string_view text) { return Button(rect, GUIContent(text), Skin().button); }

bool GUI::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    EnsurePass();
    return GuiBackend::Current().DrawButton(rect, content, style);
}

void GUI::Label(const Rect& rect, std::string_view text) { Label(rect, GUIContent(text), Skin().label); }

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) { Label(rect, GUIContent(text), style); }

void GUI::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    EnsurePass();
    GuiBackend::Current().DrawLabel(rect, content, style);
}

} // namespace Platform
