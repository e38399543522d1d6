#pragma once
// How deep a level is within its budget: every board a player can reach with
// the moves it gives, and from which of them a win still fits the moves left.
// From that graph come the figures the generator steers by:
//   - reachable boards within the budget (dead ends and lost boards included);
//   - the dead-end share: of those, the ones from which no win fits;
//   - forced moves: boards on a fewest-moves line where only one move keeps a
//     win within reach;
//   - choice bits: along that line, the sum of log2(moves / good moves), the
//     information a player must bring to stay on a winning track. A free move
//     among many adds little, one good move among eight adds three bits.
// And two simple seeded players on the real rules: a greedy one that takes
// the move bringing the board closest to clear, and one that looks a move
// further and steps around dead ends.
#include "Project/Levels/BoardState.h"

#include <cstdint>
#include <vector>

namespace Levels {

struct DepthMeasure {
    bool winnable = false;       // a win fits the budget
    bool complete = true;        // false when the board limit cut the graph short
    uint64_t reachable = 0;      // distinct boards within the budget
    uint64_t dead = 0;           // of those, boards from which no win fits the moves left
    int fewestMoves = -1;        // smallest budget that wins, as the graph sees it
    int forcedMoves = 0;         // boards of the line with exactly one good move
    int choiceMilliBits = 0;     // choice bits, in thousandths
    int greedyWins = 0;          // of `plays` seeded plays
    int lookaheadWins = 0;
    int plays = 0;

    float DeadEndShare() const { return reachable ? static_cast<float>(dead) / static_cast<float>(reachable) : 0.0f; }
    float ChoiceBits() const { return static_cast<float>(choiceMilliBits) / 1000.0f; }
};

struct DepthOptions {
    uint64_t maxBoards = 400'000;
    int plays = 16; // per simple player
    uint64_t seed = 1;
};

DepthMeasure MeasureDepth(const BoardState& board, const DepthOptions& options = {});

// The graph's figures for every budget from `lowest` up to board.movesLeft,
// from one exploration at the highest (the simple players do not play here):
// element k is for budget lowest + k. What a generator needs to choose a budget.
std::vector<DepthMeasure> MeasureBudgets(const BoardState& board, int lowest, const DepthOptions& options = {});

// The simple players alone: `plays` seeded plays each with this budget.
void PlaySimplePlayers(const BoardState& board, const DepthOptions& options, DepthMeasure& measure);

// log2(n) in thousandths, exactly the same on every machine (no libm).
int MilliLog2(uint32_t n);

} // namespace Levels
