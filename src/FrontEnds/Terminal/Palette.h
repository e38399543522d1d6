#pragma once
// Colours for the terminal: the nearest entry of the xterm 256-colour palette
// (its 6 x 6 x 6 cube and its grey ramp), which nearly every terminal shows.
#include "Platform/Math/Color.h"

#include <cstdint>

namespace Platform {

int16_t PaletteIndex(Color color);

} // namespace Platform
