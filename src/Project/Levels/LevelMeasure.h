#pragma once
// How hard a level is, from what the solver and random play find. The
// generator orders levels by `difficulty`; the other figures explain it.
#include "Project/Levels/LevelData.h"
#include "Project/Levels/Solver.h"

#include <cstdint>

namespace Levels {

struct LevelMeasure {
    bool winnable = false;
    int fewestMoves = -1;
    int budget = 0;
    int slack = 0;          // budget - fewestMoves
    int rowDepth = 1;       // containers in the longest chain of blockers
    int matchCount = 3;
    int colours = 0;
    float deadEndRate = 0;  // share of random plays (any budget) that run into a dead end
    uint64_t solverStates = 0;
    float difficulty = 0;
    SolveResult solve;
};

// `playouts` random plays, drawn from a generator seeded with `seed`, so that
// the same level and seed always measure the same.
LevelMeasure MeasureLevel(const LevelData& level, uint64_t seed, int playouts = 48, const SolveOptions& options = {});

// The combination behind LevelMeasure::difficulty, so a designer can see it.
float DifficultyScore(const LevelMeasure& measure);

// Longest chain of blockers, counting the container itself (1 with no blockers).
int RowDepth(const LevelData& level);

} // namespace Levels
