#pragma once
// Marks the developer tools in a scene and keeps the handles their state is read
// from.
#include "FPSCounter/Runtime/FPSCounter.h"
#include "InGameDebug/Scripts/DebugManager.h"
#include "Platform/UI/Text.h"

class DevToolsRoot final : public Platform::ComponentOf<DevToolsRoot> {
public:
    Platform::Ref<DebugManager> debugManager;
    Platform::Ref<Tessaro::FPSCounter> fpsCounter;
    Platform::Ref<Platform::Text> fpsText;

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(debugManager);
        v(fpsCounter);
        v(fpsText);
    }
};
