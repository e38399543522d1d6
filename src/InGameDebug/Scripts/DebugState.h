#pragma once
// Whether the debug panel's marker objects (the gizmos) are shown.
#include <string>

enum class DebugState { On = 0, Off = 1 };

// The member's name as declared: "On" or "Off".
std::string DebugStateName(DebugState state);
