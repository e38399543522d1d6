#include "Project/Scripts/Managers/HintSearch.h"

#include "Project/Levels/Solver.h"

HintAnswer AnswerHint(const Levels::BoardState& board, uint64_t boardLimit) {
    Levels::SolveOptions options;
    options.maxStates = boardLimit;
    // Only a win within the moves left is an answer, so the search keeps to
    // the boards that might still give one, and running out of them is the
    // proof that none does.
    options.budget = board.movesLeft;
    const Levels::SolveResult result = Levels::Solve(board, options);
    HintAnswer answer;
    answer.boardsStored = result.statesStored;
    switch (result.status) {
    case Levels::SolveStatus::Solved:
        answer.fewestMoves = result.fewestMoves;
        if (result.fewestMoves <= board.movesLeft && !result.solution.empty()) {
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

