#include "Tessaro/Debugging/GUIDebugger.h"

#include "Platform/Core/Log.h"
#include "Platform/Gui/GUI.h"
#include "Platform/Gui/GUILayout.h"
#include "Platform/Gui/Texture2D.h"
#include "Platform/Input/Screen.h"
#include "Tessaro/Debugging/GUIItems.h"

namespace Tessaro {

void GUIDebugger::Awake() { EnsureSettings(); }

void GUIDebugger::EnsureSettings() {
    if (settingsLoaded) return;
    settingsLoaded = true;
    guiDebugSettings = GUIDebugSettings::Load();
    guiLayoutOptions = {Platform::GUILayout::Height(guiDebugSettings.guiItemHeight),
                        Platform::GUILayout::Width(guiDebugSettings.guiItemWidth)};
}

void GUIDebugger::OnGUI() {
    const Platform::Rect corner(static_cast<float>(Platform::Screen::Width()) - Size, 0.0f, Size, Size);
    if (Platform::GUI::Button(corner, Platform::Texture2D::BlackTexture())) isOpened = !isOpened;
    if (!isOpened) return;

    // A value function may add or remove rows: walk the ids as they were, and
    // skip those that are gone by the time their turn comes.
    std::vector<int> ids;
    ids.reserve(debugValues.size());
    for (const auto& entry : debugValues) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = debugValues.find(id);
        if (it == debugValues.end()) continue;
        std::shared_ptr<IGUI> item = it->second;
        item->OnGUI();
        if (!isOpened) return; // cleared while drawing
    }
}

void GUIDebugger::AddString(const std::string& label, GetUpdatedValue<std::string> getValue, int& index) {
    Enter<StringGUI>(label, std::move(getValue), index);
}

void GUIDebugger::AddBool(const std::string& label, GetUpdatedValue<bool> getValue, int& index) {
    Enter<BoolGUI>(label, std::move(getValue), index);
}

void GUIDebugger::AddInt(const std::string& label, GetUpdatedValue<int> getValue, int& index) {
    Enter<IntGUI>(label, std::move(getValue), index);
}

void GUIDebugger::AddFloat(const std::string& label, GetUpdatedValue<float> getValue, int& index) {
    Enter<FloatGUI>(label, std::move(getValue), index);
}

void GUIDebugger::AddVector2(const std::string& label, GetUpdatedValue<Platform::Vector2> getValue, int& index) {
    Enter<Vector2GUI>(label, std::move(getValue), index);
}

void GUIDebugger::AddVector3(const std::string& label, GetUpdatedValue<Platform::Vector3> getValue, int& index) {
    Enter<Vector3GUI>(label, std::move(getValue), index);
}

void GUIDebugger::RefuseEmpty(const std::string& label, int& index) {
    index = -1;
    Platform::Log::Error("GUIDebugger: \"" + label + "\" has no value function; not added");
}

void GUIDebugger::Remove(int index) { debugValues.erase(index); }

void GUIDebugger::Clear() {
    debugValues.clear();
    isOpened = false;
}

} // namespace Tessaro
