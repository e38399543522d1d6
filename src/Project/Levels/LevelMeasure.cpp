/*
 * Gathers the figures of one level: its shape from the data, then the solver's result, then the
 * depth figures. The solver gates the rest, so a level it does not report as solved keeps the
 * default fewestMoves, slack, depth and difficulty.
 */
#include "Project/Levels/LevelMeasure.h"


#include <algorithm>
#include <set>

namespace Levels {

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
                // For A blocked by B and B by C, listed in that order, the first round gives 2, 2,
                // 1 and the second 3, 2, 1. The cap at count stops the numbers from growing if the
                // data does hold a cycle.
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

LevelMeasure MeasureLevel(const LevelData& level, uint64_t seed, const DepthOptions& depth, const SolveOptions& options) {
    LevelMeasure measure;
    measure.matchCount = level.matchCount;
    measure.budget = level.moveCount;
    measure.rowDepth = RowDepth(level);
    std::set<BallColor> colours;
    for (const ContainerData& container : level.containers) colours.insert(container.startTypes.begin(), container.startTypes.end());
    measure.colours = static_cast<int>(colours.size());

    measure.solve = Solve(level, options);
    measure.winnable = measure.solve.status == SolveStatus::Solved;
    if (!measure.winnable) return measure;
    measure.fewestMoves = measure.solve.fewestMoves;
    measure.slack = level.moveCount - measure.fewestMoves;
    // A copy, so the caller's options stay as they are: the seed argument replaces theirs, while
    // their board limit and number of plays still apply.
    DepthOptions seeded = depth;
    seeded.seed = seed;
    measure.depth = MeasureDepth(BoardState::FromLevel(level), seeded);
    measure.difficulty = measure.depth.choiceMilliBits;
    return measure;
}

} // namespace Levels
