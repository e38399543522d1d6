/*
 * Turns a state into label text; anything but On gives "Off".
 */
#include "InGameDebug/Scripts/DebugState.h"

std::string DebugStateName(DebugState state) { return state == DebugState::On ? "On" : "Off"; }
