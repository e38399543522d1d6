/*
 * Copies a level's match count, move budget and containers into a fresh board, keeping the
 * containers in file order because blockers refer to them by index.
 */
#include "Project/Levels/BoardState.h"

namespace Levels {

BoardState BoardState::FromLevel(const LevelData& level) {
    BoardState board;
    board.matchCount = level.matchCount;
    board.movesLeft = level.moveCount;
    for (const ContainerData& data : level.containers) {
        BoardContainer container;
        container.balls = data.startTypes;
        container.canEmpty = data.canEmpty;
        container.blockers = data.blockers;
        board.containers.push_back(std::move(container));
    }
    return board;
}

} // namespace Levels
