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
    int fewestMoves = -1;   // the smallest budget that wins, when one exists
    uint64_t boardsStored = 0;
};

// Boards the hint's search may keep before it gives up: a tap's answer must come
// within a frame. The busiest shipped board needs about 550; a crowded board made
// up to pass the limit gives up in about 6 ms (bench/hint.cpp measures both).
inline constexpr uint64_t kHintBoardLimit = 5'000;

HintAnswer AnswerHint(const Levels::BoardState& board, uint64_t boardLimit = kHintBoardLimit);
