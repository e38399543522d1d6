#pragma once
// Sizes and text style of the value debugger, loaded from the named resource
// "GUIDebugSettings" (a JSON object; see assets/Resources/GUIDebugSettings.json).
// Fields left out keep their defaults.
#include "Tessaro/Debugging/GUIStyleSettings.h"

#include <string_view>

namespace Tessaro {

struct GUIDebugSettings {
    static constexpr const char* ResourceName = "GUIDebugSettings";

    float guiItemHeight = 72.0f;
    float guiItemWidth = 144.0f;
    GUIStyleSettings guiStyle;

    // The shipped resource. A missing or unreadable one gives the defaults and a
    // warning, so the overlay still works.
    static GUIDebugSettings Load();
    // Settings from JSON text; a malformed text or a field of the wrong kind or out
    // of range gives the defaults and a warning.
    static GUIDebugSettings Parse(std::string_view json);

    bool operator==(const GUIDebugSettings& o) const = default;
};

} // namespace Tessaro
