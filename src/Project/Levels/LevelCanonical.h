#pragma once
// Two levels are the same puzzle when one becomes the other by renaming its
// colours, reordering its containers or mirroring the board left to right:
// where a container stands plays no part in the rules, only its stack, whether
// it vanishes and who stands in front of whom. CanonicalForm is a text equal
// for exactly such levels (the budget is not part of it), so a set can be
// searched for repeats by comparing texts.
#include "Project/Levels/LevelData.h"

#include <string>

namespace Levels {

std::string CanonicalForm(const LevelData& level);

// The board's shape with its colours left out: which containers, how tall their
// stacks, who blocks whom. Two levels with one layout look alike at the start.
std::string LayoutForm(const LevelData& level);

} // namespace Levels
