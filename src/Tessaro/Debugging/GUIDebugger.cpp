/*
 * Holds the watched rows in a map keyed by id and draws them in id order, which is the order they
 * were added. The typed Add methods all go through Enter, which loads the settings if needed
 * before it builds a row from them. OnGUI handles the button first, then draws the backdrop and
 * the rows over it from one shared origin.
 */
#include "Tessaro/Debugging/GUIDebugger.h"

#include "Platform/Core/Log.h"
#include "Platform/Gui/GUI.h"
#include "Platform/Gui/GUILayout.h"
#include "Platform/Gui/Texture2D.h"
#include "Platform/Input/Screen.h"
#include "Tessaro/Debugging/GUIItems.h"

#include <algorithm>

namespace Tessaro {

void GUIDebugger::Awake() { EnsureSettings(); }

void GUIDebugger::EnsureSettings() {
    if (settingsLoaded) return;
    // Set before loading, so the resource is read once, even when the load falls back to defaults.
    settingsLoaded = true;
    guiDebugSettings = GUIDebugSettings::Load();
    guiLayoutOptions = {Platform::GUILayout::Height(guiDebugSettings.guiItemHeight),
                        Platform::GUILayout::Width(guiDebugSettings.guiItemWidth)};
}

void GUIDebugger::Place(const Platform::Rect& button, Platform::Vector2 rowsTopLeft) {
    // The largest square that fits, held to the top right of the given rectangle. A button at x
    // 200, 100 wide and 40 high, gives side 40 at x 260; a negative width or height gives side 0.
    const float side = std::max(0.0f, std::min({Size, button.width, button.height}));
    placedButton = Platform::Rect(button.x + button.width - side, button.y, side, side);
    placedRows = rowsTopLeft;
}

Platform::Rect GUIDebugger::ButtonRect() const {
    if (placedButton) return *placedButton;
    return {static_cast<float>(Platform::Screen::Width()) - Size, 0.0f, Size, Size};
}

// placedRows counts only once Place has set placedButton, so the one optional decides for both.
Platform::Vector2 GUIDebugger::RowsTopLeft() const { return placedButton ? placedRows : Platform::Vector2{}; }

void GUIDebugger::OnGUI() {
    // The flag flips before the test below, so the press that opens the list also draws it in the
    // same call.
    if (Platform::GUI::Button(ButtonRect(), Platform::Texture2D::BlackTexture())) isOpened = !isOpened;
    if (!isOpened) return;

    const Platform::Vector2 origin = RowsTopLeft();
    if (!debugValues.empty()) {
        // Every row is two cells of the fixed size; the backdrop holds them all
        // with their margins, so the labels never stand on the bare scene.
        const GUIStyleSettings& style = guiDebugSettings.guiStyle;
        // The gap between neighbouring cells counts once, as the larger of the two margins. With
        // cells of 144 by 72, margins of 4 on every side and three rows, the width is 288 + 8 + 4
        // = 300 and the height 76 * 3 + 4 = 232.
        const float rowHeight = guiDebugSettings.guiItemHeight + static_cast<float>(std::max(style.margin.top, style.margin.bottom));
        const float width = 2.0f * guiDebugSettings.guiItemWidth + static_cast<float>(style.margin.left + style.margin.right) +
                            static_cast<float>(std::max(style.margin.left, style.margin.right));
        const float height = rowHeight * static_cast<float>(debugValues.size()) + static_cast<float>(style.margin.top);
        Platform::GUI::Label(Platform::Rect(origin.x, origin.y, width, height),
                             Platform::GUIContent(Platform::Texture2D::BlackTexture()), Platform::GUIStyle{});
    }
    Platform::GUILayout::BeginArea(Platform::Rect(origin.x, origin.y, 0.0f, 0.0f));

    // A value function may add or remove rows: walk the ids as they were, and
    // skip those that are gone by the time their turn comes.
    std::vector<int> ids;
    ids.reserve(debugValues.size());
    for (const auto& entry : debugValues) ids.push_back(entry.first);
    // Rows added during this walk are not in ids, so they first appear in the next pass.
    for (int id : ids) {
        auto it = debugValues.find(id);
        if (it == debugValues.end()) continue;
        std::shared_ptr<IGUI> item = it->second;
        item->OnGUI();
        // Leaves the loop rather than the method, so that EndArea still closes the area begun
        // above.
        if (!isOpened) break; // cleared while drawing
    }
    Platform::GUILayout::EndArea();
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
    // Enter numbers rows upwards from 0, so -1 matches no row and passing it to Remove does
    // nothing.
    index = -1;
    Platform::Log::Error("GUIDebugger: \"" + label + "\" has no value function; not added");
}

void GUIDebugger::Remove(int index) { debugValues.erase(index); }

void GUIDebugger::Clear() {
    debugValues.clear();
    // lastIndex stays as it is, so a caller still holding an old id cannot remove a newer row with
    // it.
    isOpened = false;
}

} // namespace Tessaro
