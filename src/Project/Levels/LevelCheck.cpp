#include "Project/Levels/LevelCheck.h"

#include "Project/Levels/BoardFraming.h"

#include <fmt/format.h>

#include <filesystem>

namespace Levels {

bool LevelVerdict::WinsWithinBudget(const LevelData& level) const {
    if (!Winnable() || solve.fewestMoves > level.moveCount) return false;
    return !hasStoredSolution || (stored.won && stored.problem.empty());
}

bool LevelVerdict::Passes(const LevelData& level) const { return WinsWithinBudget(level) && framing.empty(); }

LevelVerdict CheckLevel(const LevelData& level, const SolveOptions& options) {
    LevelVerdict verdict;
    verdict.solve = Solve(level, options);
    if (level.solution) {
        verdict.hasStoredSolution = true;
        verdict.stored = ReplaySolution(level, *level.solution);
    }
    verdict.framing = FingertipProblem(level);
    return verdict;
}

std::string VerdictHeader() {
    return fmt::format("{:<12} {:<24} {:<9} {:>6} {:>6} {:>5}", "file", "name", "winnable", "fewest", "budget", "slack");
}

std::string VerdictLine(const LevelData& level, const LevelVerdict& verdict) {
    std::string file = level.source.empty() ? std::string("-") : std::filesystem::path(level.source).filename().string();
    std::string line;
    if (verdict.Winnable()) {
        line = fmt::format("{:<12} {:<24} {:<9} {:>6} {:>6} {:>5}", file, level.name, "yes", verdict.solve.fewestMoves, level.moveCount,
                           verdict.Slack(level));
        if (verdict.solve.fewestMoves > level.moveCount) line += "  needs more moves than its budget";
    } else {
        const char* answer = verdict.solve.status == SolveStatus::NoSolution ? "no" : "unproven";
        line = fmt::format("{:<12} {:<24} {:<9} {:>6} {:>6} {:>5}  {}", file, level.name, answer, "-", level.moveCount, "-", verdict.solve.reason);
    }
    if (verdict.hasStoredSolution && !(verdict.stored.won && verdict.stored.problem.empty()))
        line += "  stored solution: " + verdict.stored.problem;
    if (!verdict.framing.empty()) line += "  " + verdict.framing;
    return line;
}

} // namespace Levels
