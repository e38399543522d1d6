#pragma once
// The answer behind the hint button: the first action of a fewest-moves winning
// play from the board as it stands, within the moves left (of a winning play
// within the moves left, where proving the fewest would take more than
// kHintFewestProofWork). A hint never lies: a search that runs out of room says
// so instead of guessing.
#include "Project/Levels/BoardState.h"
#include "Project/Levels/LevelData.h"
#include "Project/Levels/Solver.h"

#include <cstdint>
#include <vector>

enum class HintVerdict {
    Move,     // `move` starts a winning play that fits the moves left
    NoWin,    // proven: no play wins within the moves left
    NotFound, // the search gave up before it could tell
};

struct HintAnswer {
    HintVerdict verdict = HintVerdict::NotFound;
    Levels::LevelMove move; // indices into the board's containers; from == to is a free clear
    int fewestMoves = -1;   // the budget the move's winning play needs, when it fits the moves left:
                            // the smallest that wins when fewestProven
    bool fewestProven = true;
    uint64_t boardsStored = 0;
};

// Boards the hint's search may keep before it gives up. Kept to the boards that
// might still win within the moves left, the deepest shipped boards need far
// fewer; bench/hint.cpp measures every board of every shipped solution and of
// seeded random plays, and counts the answers that give up (none).
inline constexpr uint64_t kHintBoardLimit = 2'000'000;

// Boards the hint's search reaches in one frame: a few milliseconds on this
// machine's class, so the frame keeps its pace while a deep board is worked
// out over several (bench/hint.cpp reports the longest slice). Counted in
// boards rather than time, so every front-end and every run gets the same
// answer after the same frames.
inline constexpr uint64_t kHintBoardsPerFrame = 10'000;

// Work the search spends proving that its move starts a fewest-moves win; past
// it, a move of any win within the moves left is the answer (a level's moves
// are often exactly its fewest, and then any such win is a fewest one). About
// 30 frames' slices: only the very deepest shipped starts need more.
inline constexpr uint64_t kHintFewestProofWork = 300'000;

// The hint's search, worked a slice at a time.
class HintSearch {
public:
    explicit HintSearch(const Levels::BoardState& board, uint64_t boardLimit = kHintBoardLimit);

    // Reaches about `boards` more boards (see Levels::SolveInSteps::Advance);
    // true once the answer is known.
    bool Advance(uint64_t boards);
    bool Answered() const { return search_.Finished(); }
    // The answer, once Answered.
    HintAnswer Answer() const;
    // The whole winning play the answer's move starts, once Answered with a move.
    const std::vector<Levels::LevelMove>& Play() const { return search_.Result().solution; }
    uint64_t BoardsReached() const { return search_.BoardsExamined(); }

private:
    Levels::SolveInSteps search_;
    int movesLeft_ = 0;
};

// The whole search at once, for tools and tests.
HintAnswer AnswerHint(const Levels::BoardState& board, uint64_t boardLimit = kHintBoardLimit);
