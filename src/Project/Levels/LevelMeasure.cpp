#include "Project/Levels/LevelMeasure.h"

#include "Project/Levels/BoardRules.h"
#include "Project/Levels/SeededRandom.h"

#include <algorithm>
#include <set>

namespace Levels {

namespace {

// Plays uniformly random actions until the board is empty or stuck. A play
// that wanders for long without either is cut off and counts as no dead end.
bool RandomPlayDeadEnds(const BoardRules& rules, SeededRandom& random, int actionLimit) {
    Position position = rules.Start();
    std::vector<Position> choices;
    for (int step = 0; step < actionLimit; ++step) {
        choices.clear();
        rules.ForEachAction(position, [&](int, int, Position& next, int) { choices.push_back(next); });
        if (choices.empty()) return true;
        position = choices[static_cast<size_t>(random.Below(static_cast<int>(choices.size())))];
        Outcome outcome = rules.Judge(position);
        if (outcome == Outcome::Won) return false;
        if (outcome == Outcome::DeadEnd) return true;
    }
    return false;
}

} // namespace

int RowDepth(const LevelData& level) {
    // Relaxed until nothing changes; the loader rules out cycles, and a chain
    // can be no longer than the number of containers.
    const size_t count = level.containers.size();
    std::vector<int> depth(count, 1);
    for (size_t round = 0; round < count; ++round) {
        bool changed = false;
        for (size_t i = 0; i < count; ++i) {
            for (int blocker : level.containers[i].blockers) {
                if (blocker < 0 || static_cast<size_t>(blocker) >= count) continue;
                int through = depth[static_cast<size_t>(blocker)] + 1;
                if (through > depth[i] && through <= static_cast<int>(count)) {
                    depth[i] = through;
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
    int deepest = 0;
    for (int d : depth) deepest = std::max(deepest, d);
    return deepest;
}

float DifficultyScore(const LevelMeasure& measure) {
    if (!measure.winnable) return 0;
    // Moves are the backbone; rows, the larger match count and more colours ask
    // for planning; random play that dead-ends punishes a careless player.
    float score = static_cast<float>(measure.fewestMoves);
    score += 1.5f * static_cast<float>(measure.rowDepth - 1);
    score += 2.0f * static_cast<float>(std::max(0, measure.matchCount - 3));
    score += 0.5f * static_cast<float>(std::max(0, measure.colours - 2));
    score += 6.0f * measure.deadEndRate;
    // What counts is the share of the budget the best play needs, not the
    // moves to spare: two spare moves are generous for a short level and tight
    // for a long one.
    if (measure.budget > 0) score += 3.0f * static_cast<float>(measure.fewestMoves) / static_cast<float>(measure.budget);
    return score;
}

LevelMeasure MeasureLevel(const LevelData& level, uint64_t seed, int playouts, const SolveOptions& options) {
    LevelMeasure measure;
    measure.matchCount = level.matchCount;
    measure.budget = level.moveCount;
    measure.rowDepth = RowDepth(level);
    std::set<BallColor> colours;
    for (const ContainerData& container : level.containers) colours.insert(container.startTypes.begin(), container.startTypes.end());
    measure.colours = static_cast<int>(colours.size());

    measure.solve = Solve(level, options);
    measure.solverStates = measure.solve.statesStored;
    measure.winnable = measure.solve.status == SolveStatus::Solved;
    if (!measure.winnable) return measure;
    measure.fewestMoves = measure.solve.fewestMoves;
    measure.slack = level.moveCount - measure.fewestMoves;

    std::string reason;
    std::optional<BoardRules> rules = BoardRules::Compile(BoardState::FromLevel(level), reason);
    if (rules && playouts > 0) {
        SeededRandom random(seed);
        int deadEnds = 0;
        const int limit = 20 + 10 * measure.fewestMoves;
        for (int k = 0; k < playouts; ++k) deadEnds += RandomPlayDeadEnds(*rules, random, limit) ? 1 : 0;
        measure.deadEndRate = static_cast<float>(deadEnds) / static_cast<float>(playouts);
    }
    measure.difficulty = DifficultyScore(measure);
    return measure;
}

} // namespace Levels
