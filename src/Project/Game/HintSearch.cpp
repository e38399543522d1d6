#include "Project/Game/HintSearch.h"

#include "Project/Levels/Solver.h"
#include "Project/Scripts/Managers/GM.h"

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

Levels::BoardState LiveBoard(const GM& gm) {
    Levels::BoardState board;
    board.matchCount = gm.level ? gm.level->matchCount : Levels::kDefaultMatchCount;
    board.movesLeft = gm.level ? gm.level->moveCount : 0;
    // Once a motion has ended the game judges every board it settles on; before
    // that only a zero budget could tell the two apart, and such a round is over
    // after its first move anyway. Judging always is the safe side.
    board.atLevelStart = false;
    std::vector<const Container*> standing;
    for (const auto& ref : gm.containers)
        if (const Container* c = ref.Get()) standing.push_back(c);
    for (const Container* c : standing) {
        Levels::BoardContainer container;
        for (const auto& ball : c->balls)
            if (ball) container.balls.push_back(static_cast<Levels::BallColor>(ball->type));
        container.canEmpty = c->canEmpty;
        for (const auto& blocker : c->blockers)
            for (size_t i = 0; i < standing.size(); ++i)
                if (blocker.Get() == standing[i]) container.blockers.push_back(static_cast<int>(i));
        board.containers.push_back(std::move(container));
    }
    return board;
}
