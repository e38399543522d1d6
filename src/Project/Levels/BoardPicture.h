#pragma once
// A text picture of a level's starting board, as the camera sees it: back rows
// at the top, the front row at the bottom, each container an open tube with its
// slots, top ball uppermost.
#include "Project/Levels/LevelData.h"

#include <string>

namespace Levels {

std::string DrawBoard(const LevelData& level);

} // namespace Levels
