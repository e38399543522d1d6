#include "Project/Scripts/Managers/HintSearch.h"

#include <limits>

namespace {

Levels::SolveOptions HintOptions(const Levels::BoardState& board, uint64_t boardLimit) {
    Levels::SolveOptions options;
    options.maxStates = boardLimit;
    // Only a win within the moves left is an answer, so the search keeps to
    // the boards that might still give one, and running out of them is the
    // proof that none does.
    options.budget = board.movesLeft;
    options.fewestProofWork = kHintFewestProofWork;
    return options;
}

} // namespace

HintSearch::HintSearch(const Levels::BoardState& board, uint64_t boardLimit)
    : search_(board, HintOptions(board, boardLimit)), movesLeft_(board.movesLeft) {}

bool HintSearch::Advance(uint64_t boards) { return search_.Advance(boards); }

HintAnswer HintSearch::Answer() const {
    HintAnswer answer;
    if (!search_.Finished()) return answer;
    const Levels::SolveResult& result = search_.Result();
    answer.boardsStored = result.statesStored;
    switch (result.status) {
    case Levels::SolveStatus::Solved:
        answer.fewestMoves = result.fewestMoves;
        answer.fewestProven = result.fewestProven;
        if (result.fewestMoves <= movesLeft_ && !result.solution.empty()) {
            answer.verdict = HintVerdict::Move;
            answer.move = result.solution.front();
        } else {
            answer.verdict = HintVerdict::NoWin;
        }
        break;
    case Levels::SolveStatus::NoSolution: answer.verdict = HintVerdict::NoWin; break;
    case Levels::SolveStatus::GaveUp:
    case Levels::SolveStatus::Unsupported: answer.verdict = HintVerdict::NotFound; break;
    }
    return answer;
}

HintAnswer AnswerHint(const Levels::BoardState& board, uint64_t boardLimit) {
    HintSearch search(board, boardLimit);
    search.Advance(std::numeric_limits<uint64_t>::max());
    return search.Answer();
}
