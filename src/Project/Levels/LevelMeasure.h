#pragma once
// How hard a level is, from what the solver finds within its budget. The
// difficulty is the choice bits of LevelDepth.h: the information a player must
// bring, move by move, to stay on a winning line. The other figures explain it.
#include "Project/Levels/LevelData.h"
#include "Project/Levels/LevelDepth.h"
#include "Project/Levels/Solver.h"

#include <cstdint>

namespace Levels {

struct LevelMeasure {
    bool winnable = false;
    int fewestMoves = -1;
    int budget = 0;
    int slack = 0;    // budget - fewestMoves
    int rowDepth = 1; // containers in the longest chain of blockers
    int matchCount = 3;
    int colours = 0;
    DepthMeasure depth;
    int difficulty = 0; // choice bits, in thousandths
    SolveResult solve;

    float Bits() const { return static_cast<float>(difficulty) / 1000.0f; }
};

// The simple players' plays are drawn from `seed`, so the same level and seed
// always measure the same.
LevelMeasure MeasureLevel(const LevelData& level, uint64_t seed, const DepthOptions& depth = {}, const SolveOptions& options = {});

// Longest chain of blockers, counting the container itself (1 with no blockers).
int RowDepth(const LevelData& level);

} // namespace Levels
