/*
 * Gathers up to three findings on a level into a LevelVerdict: the replay of its stored play, the
 * solver's answer and the framing problem. The verdict's methods weigh these against the level's
 * moveCount, and VerdictLine turns them into a row under VerdictHeader's columns. The verdict
 * keeps no copy of the level, so pass the same one again when asking.
 */
#include "Project/Levels/LevelCheck.h"

#include "Project/Levels/BoardFraming.h"

#include <fmt/format.h>

#include <filesystem>

namespace Levels {

bool LevelVerdict::WinsWithinBudget(const LevelData& level) const {
    // A stored play that fails sinks the level even if the solver finds a win.
    if (hasStoredSolution && !StoredWins()) return false;
    if (solved) return solve.status == SolveStatus::Solved && solve.fewestMoves <= level.moveCount;
    return StoredWins();
}

bool LevelVerdict::Passes(const LevelData& level) const { return WinsWithinBudget(level) && framing.empty(); }

int LevelVerdict::Moves() const {
    // Once the solver ran, a winning stored play no longer supplies the count; -1 means there is
    // none.
    if (solved) return solve.status == SolveStatus::Solved ? solve.fewestMoves : -1;
    return StoredWins() ? stored.movesSpent : -1;
}

LevelVerdict CheckLevel(const LevelData& level, const CheckOptions& options) {
    LevelVerdict verdict;
    if (level.solution) {
        verdict.hasStoredSolution = true;
        verdict.stored = ReplaySolution(level, *level.solution);
    }
    // With no stored play the solver runs whatever the options say, so one of the two proofs is
    // always tried.
    if (options.solve || !level.solution) {
        verdict.solved = true;
        verdict.solve = Solve(level, options.solver);
    }
    verdict.framing = FingertipProblem(level);
    return verdict;
}

std::string VerdictHeader(bool solved) {
    return fmt::format("{:<12} {:<24} {:<9} {:>6} {:>6} {:>5}", "file", "name", "winnable", solved ? "fewest" : "moves", "budget", "slack");
}

std::string VerdictLine(const LevelData& level, const LevelVerdict& verdict) {
    std::string file = level.source.empty() ? std::string("-") : std::filesystem::path(level.source).filename().string();
    std::string line;
    const int moves = verdict.Moves();
    if (moves >= 0) {
        // Slack may be negative: budget 10 and 12 moves give -2, and the note below is added.
        line = fmt::format("{:<12} {:<24} {:<9} {:>6} {:>6} {:>5}", file, level.name, "yes", moves, level.moveCount, level.moveCount - moves);
        if (moves > level.moveCount) line += "  needs more moves than its budget";
    } else {
        // Only NoSolution proves a level unwinnable; other failures read "unproven".
        const bool provenNot = verdict.solved && verdict.solve.status == SolveStatus::NoSolution;
        line = fmt::format("{:<12} {:<24} {:<9} {:>6} {:>6} {:>5}", file, level.name, provenNot ? "no" : "unproven", "-", level.moveCount, "-");
        if (verdict.solved) line += "  " + verdict.solve.reason;
    }
    if (verdict.hasStoredSolution && !verdict.StoredWins()) line += "  stored solution: " + verdict.stored.problem;
    if (!verdict.framing.empty()) line += "  " + verdict.framing;
    return line;
}

} // namespace Levels
