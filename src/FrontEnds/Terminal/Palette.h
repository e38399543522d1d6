#pragma once
// Colours for the terminal: the nearest entry of the xterm 256-colour palette
// (its 6 x 6 x 6 cube and its grey ramp), which nearly every terminal shows.
#include "Platform/Math/Color.h"

#include <cstdint>

namespace Platform {

int16_t PaletteIndex(Color color);

// A ball's colour: its saturation raised before the nearest entry is taken. The
// cube's steps are coarse, and colours close in hue (the game's red and orange)
// would otherwise land on neighbours a player cannot tell apart without letters.
int16_t BallPaletteIndex(Color color);

// The colour a label's text takes on the terminal's own (dark) background: -1,
// the terminal's text colour, for labels meant for light cards, which would
// vanish; otherwise the label's colour.
int16_t TextPaletteIndex(Color color);

} // namespace Platform
