#pragma once
// A live watch list on screen. Code registers a label with a function returning
// the current value; while the list is open every value is re-read and drawn as a
// label and value pair in each GUI pass. A small black square in the top-right
// corner of the screen opens and closes the list.
//
// Register from anywhere with GUIDebugger::Instance().AddFloat("Speed", fn, id);
// the id removes the row again. Ids are never reused, not even after Clear().
//
// A game whose own interface fills the screen's corners can move the list
// (Place): the button to a square of its own, the rows to a column below it.
// The open rows stand on a dark backdrop so their text reads over any scene.
#include "Platform/Gui/GUILayoutOption.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"
#include "Tessaro/Debugging/GUIDebugSettings.h"
#include "Tessaro/Debugging/GenericGUI.h"
#include "Tessaro/Debugging/IGUI.h"
#include "Tessaro/Scene/MonoSingleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessaro {

class GUIDebugger final : public MonoSingleton<GUIDebugger> {
public:
    // Side of the open/close button, in screen pixels.
    static constexpr float Size = 63.0f;

    GUIDebugger() = default;
    GUIDebugger(const GUIDebugger&) = default;

    void Awake() override;
    void OnGUI() override;

    // Each writes the new row's id to `index`. An empty value function is refused
    // with an error line and index -1: it could only fail in every later pass.
    void AddString(const std::string& label, GetUpdatedValue<std::string> getValue, int& index);
    void AddBool(const std::string& label, GetUpdatedValue<bool> getValue, int& index);
    void AddInt(const std::string& label, GetUpdatedValue<int> getValue, int& index);
    void AddFloat(const std::string& label, GetUpdatedValue<float> getValue, int& index);
    void AddVector2(const std::string& label, GetUpdatedValue<Platform::Vector2> getValue, int& index);
    void AddVector3(const std::string& label, GetUpdatedValue<Platform::Vector3> getValue, int& index);
    template <class T>
    void AddCustom(const std::string& label, GetUpdatedValue<T> getValue, int& index) {
        static_assert(HasValueText<T>, "give the type a ValueText overload or an operator<<");
        Enter<GenericGUI<T>>(label, std::move(getValue), index);
    }

    // Where the button and the rows go, in screen pixels from the top left: the
    // button fills `button` (at most Size on a side), the rows stack down from
    // `rowsTopLeft`. Until called, the button takes the screen's top-right corner
    // and the rows its top left.
    void Place(const Platform::Rect& button, Platform::Vector2 rowsTopLeft);
    Platform::Rect ButtonRect() const;
    Platform::Vector2 RowsTopLeft() const;

    // An id that is not registered is ignored.
    void Remove(int index);
    // Removes every row and closes the list.
    void Clear();

    bool IsOpened() const { return isOpened; }
    int LastIndex() const { return lastIndex; }
    bool Contains(int index) const { return debugValues.contains(index); }
    size_t Count() const { return debugValues.size(); }
    const GUIDebugSettings& Settings() const { return guiDebugSettings; }
    const Platform::GUILayoutOptions& LayoutOptions() const { return guiLayoutOptions; }

private:
    // Rows may be added while the scene is still being built, before Awake.
    void EnsureSettings();

    template <class Item, class F>
    void Enter(const std::string& label, F&& getValue, int& index) {
        if (!getValue) {
            RefuseEmpty(label, index);
            return;
        }
        EnsureSettings();
        index = lastIndex++;
        debugValues[index] = std::make_shared<Item>(label, std::forward<F>(getValue), guiLayoutOptions,
                                                   guiDebugSettings.guiStyle);
    }
    static void RefuseEmpty(const std::string& label, int& index);

    std::optional<Platform::Rect> placedButton;
    Platform::Vector2 placedRows;

    GUIDebugSettings guiDebugSettings;
    Platform::GUILayoutOptions guiLayoutOptions;
    bool settingsLoaded = false;
    bool isOpened = false;
    int lastIndex = 0;
    // Shared so a row that removes rows while it is drawn stays alive until it returns.
    std::map<int, std::shared_ptr<IGUI>> debugValues;
};

} // namespace Tessaro
