#pragma once
// The answer behind the hint button: the first action of a fewest-moves winning
// play from the board as it stands, within the moves left. A hint never lies: a
// search that runs out of room says so instead of guessing.
#include "Project/Levels/BoardState.h"
#include "Project/Levels/LevelData.h"

#include <cstdint>

enum class HintVerdict {
    Move,     // `move` starts a winning play that fits the moves left
    NoWin,    // proven: no play wins within the moves left
    NotFound, // the search gave up before it could tell
};

struct HintAnswer {
    HintVerdict verdict = HintVerdict::NotFound;
    Levels::LevelMove move; // indices into the board's containers; from == to is a free clear
    int fewestMoves = -1;   // the smallest budget that wins, when it fits the moves left
    uint64_t boardsStored = 0;
};

// Boards the hint's search may keep before it gives up. Kept to the boards that
// might still win within the moves left, the deepest shipped boards need far
// fewer; bench/hint.cpp measures every board of every shipped solution and of
// seeded random plays, and counts the answers that give up (none).
inline constexpr uint64_t kHintBoardLimit = 2'000'000;

HintAnswer AnswerHint(const Levels::BoardState& board, uint64_t boardLimit = kHintBoardLimit);
