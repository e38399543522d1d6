#pragma once
// Plays a list of FROM>TO actions on a level's board with its budget, judging
// the round after every action as the game does, and says how it went.
#include "Project/Levels/LevelData.h"

#include <string>
#include <vector>

namespace Levels {

struct ReplayReport {
    bool won = false;
    int movesSpent = 0;
    int actionsPlayed = 0;
    std::string problem; // empty when the list wins exactly at its last action
};

ReplayReport ReplaySolution(const LevelData& level, const std::vector<LevelMove>& actions);

} // namespace Levels
