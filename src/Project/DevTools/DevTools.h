#pragma once
// The developer tools a development build (--dev) adds to the game scene: the
// debug panel with the button that opens it, the frame-rate counter, and the value
// debugger watching a few live values. The game scene builder calls BuildDevTools
// while it builds the scene; without the call none of it exists.
#include "Platform/Scene/GameObject.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the tools watch and touch, given by the game so the tools need none of its
// classes. Every callable may be left empty: the time scale and frame rate then
// come from the engine and the frame-rate counter, the other rows are left out.
struct DevToolsLinks {
    std::function<float()> timeScale;
    // The selected container's name; an empty text when none is selected.
    std::function<std::string()> selectedContainer;
    std::function<int()> movesLeft;
    std::function<float()> frameRate;

    // Marker objects the debug panel's gizmo switch shows and hides.
    std::vector<Platform::Ref<Platform::GameObject>> gizmoObjects;
    // Shown on the debug panel.
    std::string levelName;
    // Called after the debug panel deleted the saved data.
    std::function<void()> onDataReset;
};

void BuildDevTools(const DevToolsLinks& links);

// The tools stand in a strip of their own this many HUD canvas units tall, right
// under the HUD's top band, so they cover none of the HUD; the board's framing
// keeps out of it as well.
inline constexpr float kDevToolsBand = 130;

// For the headless state line.
struct DevToolsState {
    // False in a scene built without the developer tools; the rest is then empty.
    bool present = false;
    bool debugPanelOpen = false;
    // The frame-rate label as shown, e.g. "MS: 16.7\nFPS:  60".
    std::string fpsText;
};

DevToolsState ReadDevToolsState();

// Names of the debug panel's buttons (for UI::ButtonScreenCenter and scripts).
namespace DevToolsButtons {
inline constexpr const char* Open = "debug-open";
inline constexpr const char* Close = "debug-close";
inline constexpr const char* Gizmos = "debug-gizmos";
inline constexpr const char* ResetData = "debug-reset-data";
inline constexpr const char* ResetTimeScale = "debug-reset-time-scale";
} // namespace DevToolsButtons
// Name of the time-scale slider.
inline constexpr const char* DevToolsTimeScaleSlider = "debug-time-scale";
