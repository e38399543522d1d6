#pragma once
// The in-game debug panel: opens and closes, shows or hides the marker objects
// (gizmos), sets the game's time scale with a slider, deletes all saved data and
// shows the current level's name. Each action writes one line into the panel's
// last-action label. The panel's buttons call these operations through their
// click events; no game code calls them.
#include "InGameDebug/Scripts/DebugState.h"
#include "Platform/Scene/Event.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

#include <string>
#include <vector>

class DebugManager final : public Platform::ComponentOf<DebugManager> {
public:
    // The references the scene data supplies. The panel and the gizmo, time-scale
    // and level-name labels are required; the others may be left empty.
    struct SceneData {
        Platform::Ref<Platform::GameObject> debugPanel;
        Platform::Ref<Platform::Text> lastActionText;
        Platform::Ref<Platform::Text> timeScaleText;
        Platform::Ref<Platform::Slider> timeScaleSlider;
        Platform::Ref<Platform::Text> levelNameText;
    };

    Platform::Ref<Platform::Text> gizmosText;
    DebugState gizmosVisibility = DebugState::Off;
    Platform::Event<DebugState> onGizmosVisibilityChange;
    std::vector<Platform::Ref<Platform::GameObject>> gizmoObjects;
    // Raised after the saved data was deleted, so other parts can reset themselves.
    Platform::Event<> onDataReset;

    void SetSceneData(const SceneData& data);

    void OpenDebugMenu();
    // Leaves the gizmo objects as they are.
    void CloseDebugMenu();
    void ToggleGizmosVisibility();
    // Destroyed or empty entries are skipped.
    void ChangeGizmoVisibility(bool visibility);
    // Deletes every preference key; the running level keeps its state until a reload.
    void ResetSavedData();
    // The slider's handler; negative values count as 0.
    void OnTimeScaleValueChanged(float value);
    // Makes the slider usable and listens to it, or the reverse. Every
    // subscription of the handler goes on false, so opening twice then closing
    // once leaves none.
    void ChangeTimeScaleInteractivity(bool interactable);
    void ResetTimeScale();
    void SetCurrentLevelName(const std::string& levelName);

    bool IsPanelOpen() const;

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(debugPanel);
        v(lastActionText);
        v(gizmosText);
        v(onGizmosVisibilityChange);
        v(gizmoObjects);
        v(onDataReset);
        v(timeScaleText);
        v(timeScaleSlider);
        v(levelNameText);
    }

private:
    void UpdateLastActionText(const std::string& lastAction);

    Platform::Ref<Platform::GameObject> debugPanel;
    Platform::Ref<Platform::Text> lastActionText;
    Platform::Ref<Platform::Text> timeScaleText;
    Platform::Ref<Platform::Slider> timeScaleSlider;
    Platform::Ref<Platform::Text> levelNameText;
};
