#pragma once
// The verdict on one level: can it be won within its budget, does the play
// stored with it really win, and are its tubes wide enough to hit on the
// narrowest phone? What `stackpop levels check` prints, one a level.
#include "Project/Levels/LevelData.h"
#include "Project/Levels/SolutionReplay.h"
#include "Project/Levels/Solver.h"

#include <string>

namespace Levels {

struct LevelVerdict {
    SolveResult solve;
    bool hasStoredSolution = false;
    ReplayReport stored; // meaningful when hasStoredSolution
    // Empty, or which tube comes out narrower than a fingertip when the board is
    // framed on the narrowest phone.
    std::string framing;

    bool Winnable() const { return solve.status == SolveStatus::Solved; }
    // Winnable within moveCount, the stored play (if any) wins, and every tube
    // is wide enough to tap.
    bool Passes(const LevelData& level) const;
    bool WinsWithinBudget(const LevelData& level) const;
    int Slack(const LevelData& level) const { return level.moveCount - solve.fewestMoves; }
};

LevelVerdict CheckLevel(const LevelData& level, const SolveOptions& options = {});

// One table row: file, name, winnable, fewest moves, budget, slack, and what is wrong.
std::string VerdictHeader();
std::string VerdictLine(const LevelData& level, const LevelVerdict& verdict);

} // namespace Levels
