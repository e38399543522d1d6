#pragma once
// Fewest-moves solver of a board under the game's exact rules (see BoardRules.h).
//
// It answers "what is the smallest move budget with which this board can be
// won?", with a play that does it, or proves that no budget will do: the
// smallest budget that covers every move of a winning play and never leaves a
// motion ending with balls on the board and no moves left. That is the fewest
// moves a winning play spends, except in one corner: a play whose last action
// is a free clear after its last move needs one move of budget more than it
// spends. (The game also lets a first move through with a budget of 0, so a
// level one move wins is won even then; the answer still counts that move.)
//
// Search: A* over settled boards with an admissible, consistent bound
// (BoardRules::LowerBound), boards deduplicated in a canonical form that
// ignores the order of interchangeable containers, dead ends cut off because the
// game ends the round there.
#include "Project/Levels/BoardState.h"
#include "Project/Levels/LevelData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Levels {

enum class SolveStatus {
    Solved,      // fewestMoves and solution are set
    NoSolution,  // proven: no play wins, whatever the budget
    GaveUp,      // more boards than SolveOptions::maxStates; nothing proven
    Unsupported, // beyond the rule engine's limits; see reason
};

struct SolveOptions {
    // Boards kept in memory before giving up (about 40 bytes each).
    uint64_t maxStates = 5'000'000;
    // Without the bound the search is plain breadth-first by moves: slower, but
    // a check on the bound itself, and a measure of raw speed.
    bool useBound = true;
    // The largest budget of interest, or -1 for any. With one, boards that
    // cannot be won within it (by the bound) are never stored, so proving that
    // no win fits takes only the boards that might still fit; NoSolution then
    // means "none within this budget".
    int budget = -1;
    // With a budget: the work (boards reached and taken from the queue) spent
    // proving the fewest moves before the search settles for any win within
    // the budget, tried nearest first. 0: the fewest moves whatever it costs.
    // "No win within the budget" is proven either way.
    uint64_t fewestProofWork = 0;
};

struct SolveResult {
    SolveStatus status = SolveStatus::NoSolution;
    int fewestMoves = -1;            // the smallest budget that wins (the budget the solution needs, when not fewestProven)
    bool fewestProven = true;        // false once SolveOptions::fewestProofWork ran out first
    std::vector<LevelMove> solution; // indices into the board's containers
    int movesSpent = 0;              // actions of the solution that cost a move
    uint64_t statesExpanded = 0;     // boards whose actions were tried
    uint64_t statesStored = 0;       // distinct boards seen
    uint64_t boardsExamined = 0;     // boards reached by an action, before deduplication
    std::string reason;              // why, for NoSolution, GaveUp and Unsupported
};

SolveResult Solve(const BoardState& board, const SolveOptions& options = {});

// The same search, worked a slice at a time, so that a caller with a frame to
// keep can spread it over many: each slice reaches about as many boards as it
// is given (work, not time, so the answer and the slices are the same on every
// machine), and the result is the one Solve gives.
class SolveInSteps {
public:
    explicit SolveInSteps(const BoardState& board, const SolveOptions& options = {});
    ~SolveInSteps();
    SolveInSteps(SolveInSteps&&) noexcept;
    SolveInSteps& operator=(SolveInSteps&&) noexcept;

    // Works through `boards` more boards (each board reached by an action, and
    // each taken from the queue, counts one), or fewer when the search ends
    // first; a board's actions are tried together, so a slice may end up to one
    // board's actions past its budget. True once the search has ended.
    bool Advance(uint64_t boards);
    bool Finished() const;
    // The answer, once Finished.
    const SolveResult& Result() const;
    // Boards reached so far (SolveResult::boardsExamined as the search goes).
    uint64_t BoardsExamined() const;
    // Distinct boards kept so far.
    uint64_t BoardsStored() const;

private:
    struct Work;
    std::unique_ptr<Work> work_;
    SolveResult unsupported_;
};
SolveResult Solve(const LevelData& level, const SolveOptions& options = {});

// The first action of a fewest-moves play from this board, if one exists.
std::optional<LevelMove> NextHint(const BoardState& board, const SolveOptions& options = {});

const char* SolveStatusName(SolveStatus status);

} // namespace Levels
