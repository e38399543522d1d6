#include "Project/Scripts/Managers/HintSearch.h"

#include "Project/Levels/Solver.h"

HintAnswer AnswerHint(const Levels::BoardState& board, uint64_t boardLimit) {
    Levels::SolveOptions options;
    options.maxStates = boardLimit;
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

