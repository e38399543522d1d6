#pragma once
// The shape of a candidate board for a place on the curve, and the board
// dealt from it. A board has a front row of open tubes, maybe a second row of
// open tubes standing behind the gaps of the first, and maybe rows of blocked
// cups standing behind tubes that vanish once empty. Balls come in whole
// clears of matchCount; a colour may fill more than one clear.
#include "Project/Levels/LevelData.h"
#include "Project/Levels/SeededRandom.h"

#include <optional>
#include <vector>

namespace Levels {

struct LevelRecipe {
    int matchCount = 3;
    int front = 3;             // open tubes in the front row
    int back = 0;              // open tubes in the second row
    std::vector<int> cups;     // per tube of the row that cups stand behind: how many, one behind another
    bool bridge = false;       // one cup behind two neighbouring front tubes
    int vanishing = 0;         // tubes without cups that vanish once empty
    int clears = 2;            // matchCount balls each
    int colours = 2;           // at most kBallColorCount
    int minSlack = 0;          // budgets from fewest + minSlack ...
    int slack = 3;             // ... to fewest + slack are considered
};

// The recipe for level `number` (1-based); `stretch` moves a recipe along the
// curve (below 1 for a rest, above for a boss), in hundredths.
LevelRecipe DrawRecipe(int number, int stretch, SeededRandom& random);

// Places containers and deals the balls. Nothing when the deal made a board
// that needs no thought (a full one-colour tube at the start).
std::optional<LevelData> BuildBoard(const LevelRecipe& recipe, SeededRandom& random);

} // namespace Levels
