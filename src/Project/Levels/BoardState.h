#pragma once
// A board between taps, with every motion settled: what the solver starts from.
// Built from a level file, or by the game from its live containers (for the
// development hint), so it holds only what the rules look at.
#include "Project/Levels/LevelData.h"

#include <vector>

namespace Levels {

struct BoardContainer {
    std::vector<BallColor> balls; // bottom first
    bool canEmpty = false;
    // Indices into BoardState::containers of the containers in front of this one.
    // Blockers that are no longer present count for nothing.
    std::vector<int> blockers;
    bool present = true; // false once it has vanished
};

struct BoardState {
    int matchCount = kDefaultMatchCount;
    int movesLeft = kDefaultMoveCount;
    std::vector<BoardContainer> containers;
    // The game first asks "is the round over?" after the first motion, so at the
    // very start of a level one free clearing may still win with no moves left.
    // Later in a round a board with balls and no moves left is already lost.
    bool atLevelStart = true;

    static BoardState FromLevel(const LevelData& level);
};

} // namespace Levels
