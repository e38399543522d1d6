#include "Project/DevTools/ValueListPlacer.h"

#include "Platform/Input/Screen.h"

using namespace Platform;

namespace {

// Canvas rectangles have their origin at the bottom left, the GUI's at the top left.
Rect ToGui(const Rect& screen) {
    return {screen.x, static_cast<float>(Screen::Height()) - screen.y - screen.height, screen.width, screen.height};
}

} // namespace

void ValueListPlacer::Update() {
    Tessaro::GUIDebugger* list = debugger.Get();
    const RectTransform* buttonRect = button.Get();
    const RectTransform* rowsRect = rows.Get();
    if (!list || !buttonRect || !rowsRect) return;
    const Rect rowsArea = ToGui(rowsRect->ScreenRect());
    list->Place(ToGui(buttonRect->ScreenRect()), {rowsArea.x, rowsArea.y});
}
