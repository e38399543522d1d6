#pragma once
// The verdict on one level: can it be won within its budget, and are its tubes
// wide enough to hit on the narrowest phone? What `stackpop levels check`
// prints, one a level.
//
// A level's stored solution is its proof: replayed under the game's rules it
// either wins within the budget or it does not, in time linear in its length.
// The solver runs only for a level without one, or when asked (it then also
// says how few moves would do).
#include "Project/Levels/LevelData.h"
#include "Project/Levels/SolutionReplay.h"
#include "Project/Levels/Solver.h"

#include <string>

namespace Levels {

struct CheckOptions {
    bool solve = false; // find the fewest moves even when a stored solution proves the level
    SolveOptions solver;
};

struct LevelVerdict {
    bool solved = false; // the solver ran; `solve` holds its answer
    SolveResult solve;
    bool hasStoredSolution = false;
    ReplayReport stored; // meaningful when hasStoredSolution
    // Empty, or which tube comes out narrower than a fingertip when the board is
    // framed on the narrowest phone.
    std::string framing;

    bool StoredWins() const { return hasStoredSolution && stored.won && stored.problem.empty(); }
    // Proven winnable (by the stored play or the solver), whatever the budget.
    bool Winnable() const { return StoredWins() || (solved && solve.status == SolveStatus::Solved); }
    // Proven within moveCount, and the stored play (if any) wins.
    bool WinsWithinBudget(const LevelData& level) const;
    // That, and every tube is wide enough to tap.
    bool Passes(const LevelData& level) const;
    // The fewest moves when the solver ran, otherwise the moves of the stored play.
    int Moves() const;
};

LevelVerdict CheckLevel(const LevelData& level, const CheckOptions& options = {});

// One table row: file, name, winnable, moves, budget, slack, and what is wrong.
std::string VerdictHeader(bool solved);
std::string VerdictLine(const LevelData& level, const LevelVerdict& verdict);

} // namespace Levels
