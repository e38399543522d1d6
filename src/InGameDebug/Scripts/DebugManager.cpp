/*
 * Runs the debug panel: each operation changes engine or scene state and then reports through the
 * shared last-action label. SetSceneData comes first, because the operations work on the
 * references it stores. Opening applies the stored gizmo state and subscribes the slider handler,
 * which then drives the time scale until closing unsubscribes it.
 */
#include "InGameDebug/Scripts/DebugManager.h"

#include "Platform/Core/Time.h"
#include "Platform/Services/Preferences.h"
#include "Tessaro/Debugging/NumberText.h"
#include "Tessaro/Scene/TransformExtensions.h"

#include <cctype>

using Platform::GameObject;
using Platform::Ref;
using Tessaro::TransformExtensions;

namespace {
std::string UpperCase(std::string text) {
    // toupper accepts only unsigned char values and EOF, so a char that may be negative is
    // converted first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

void DebugManager::SetSceneData(const SceneData& data) {
    debugPanel = data.debugPanel;
    lastActionText = data.lastActionText;
    timeScaleText = data.timeScaleText;
    timeScaleSlider = data.timeScaleSlider;
    levelNameText = data.levelNameText;
}

void DebugManager::OpenDebugMenu() {
    TransformExtensions::Show(debugPanel);
    // Applies the stored state without raising onGizmosVisibilityChange, unlike a toggle.
    ChangeGizmoVisibility(gizmosVisibility == DebugState::On);
    ChangeTimeScaleInteractivity(true);
    UpdateLastActionText("Debug Panel Opened");
}

void DebugManager::CloseDebugMenu() {
    TransformExtensions::Hide(debugPanel);
    ChangeTimeScaleInteractivity(false);
    UpdateLastActionText("Debug Panel Closed");
}

void DebugManager::ToggleGizmosVisibility() {
    DebugState state = gizmosVisibility == DebugState::On ? DebugState::Off : DebugState::On;
    // Stored before the event, so a listener that reads the field sees the new state. The objects
    // switch after the listeners ran, so entries they add to gizmoObjects are included.
    gizmosVisibility = state;
    gizmosText->SetText("Gizmos\n" + UpperCase(DebugStateName(state)));
    onGizmosVisibilityChange.Invoke(state);
    ChangeGizmoVisibility(state == DebugState::On);
    UpdateLastActionText("Toggle Gizmos Visibility to <b>" + DebugStateName(state) + "</b>");
}

void DebugManager::ChangeGizmoVisibility(bool visibility) {
    // A listener may change the list while we walk it.
    const std::vector<Ref<GameObject>> objects = gizmoObjects;
    for (const Ref<GameObject>& gizmo : objects)
        if (GameObject* object = gizmo.Get()) object->SetActive(visibility);
}

void DebugManager::ResetSavedData() {
    Platform::Preferences::DeleteAll();
    onDataReset.Invoke();
    UpdateLastActionText("Reset saved data");
}

void DebugManager::OnTimeScaleValueChanged(float value) {
    // Written so that a NaN also lands on 0.
    const float scale = value > 0.0f ? value : 0.0f;
    Platform::Time::SetTimeScale(scale);
    const std::string shown = Tessaro::FormatFixed(scale, 1);
    timeScaleText->SetText("Current Time Scale : " + shown);
    UpdateLastActionText("Time Scale set to : " + shown);
}

void DebugManager::ChangeTimeScaleInteractivity(bool interactable) {
    Platform::Slider* slider = timeScaleSlider.Get();
    if (!slider) return;
    slider->interactable = interactable;
    if (interactable) slider->onValueChanged.AddListener(this, &DebugManager::OnTimeScaleValueChanged);
    else slider->onValueChanged.RemoveListener(this, &DebugManager::OnTimeScaleValueChanged);
}

void DebugManager::ResetTimeScale() {
    // Set directly, so the reset depends neither on a slider being present nor on its handler
    // being subscribed.
    Platform::Time::SetTimeScale(1.0f);
    if (Platform::Slider* slider = timeScaleSlider.Get()) slider->SetValue(1.0f);
    // Fixed texts: the reset value reads the same in every culture.
    timeScaleText->SetText("Current Time Scale : 1.0");
    // Comes last so that this message stays even if SetValue ran the slider handler, which writes
    // its own.
    UpdateLastActionText("Time Scale reset to : 1.0");
}

void DebugManager::SetCurrentLevelName(const std::string& levelName) { levelNameText->SetText(levelName); }

bool DebugManager::IsPanelOpen() const {
    // A missing panel counts as closed.
    const GameObject* panel = debugPanel.Get();
    return panel && panel->ActiveSelf();
}

void DebugManager::UpdateLastActionText(const std::string& lastAction) {
    if (Platform::Text* label = lastActionText.Get()) label->SetText("Last Action\n" + lastAction);
}
