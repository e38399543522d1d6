#pragma once
// Keeps the value list where the developer tools' strip has room for it: the
// list lives in screen pixels, the strip on a canvas that follows the screen, so
// every frame the list is told where the strip's places are now.
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "Tessaro/Debugging/GUIDebugger.h"

class ValueListPlacer final : public Platform::ComponentOf<ValueListPlacer> {
public:
    Platform::Ref<Tessaro::GUIDebugger> debugger;
    // Where the open/close button goes, and the top left of the rows.
    Platform::Ref<Platform::RectTransform> button;
    Platform::Ref<Platform::RectTransform> rows;

    void Update() override;

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(debugger);
        v(button);
        v(rows);
    }
};
