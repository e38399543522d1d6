/*
 * Compiles the level into board rules, then taps through the actions in order and judges the board
 * after each one. The replay stops at the first refused tap, win, dead end or spent budget, and
 * the report keeps the counts up to that point.
 */
#include "Project/Levels/SolutionReplay.h"

#include "Project/Levels/BoardRules.h"

#include <fmt/format.h>

namespace Levels {

ReplayReport ReplaySolution(const LevelData& level, const std::vector<LevelMove>& actions) {
    ReplayReport report;
    std::string reason;
    std::optional<BoardRules> rules = BoardRules::Compile(BoardState::FromLevel(level), reason);
    if (!rules) {
        report.problem = "the board is beyond the rule engine: " + reason;
        return report;
    }
    Position position = rules->Start();
    int movesLeft = level.moveCount;
    for (size_t k = 0; k < actions.size(); ++k) {
        const LevelMove& action = actions[k];
        const std::string label = fmt::format("solution[{}] {}", k, FormatMove(level, action));
        TapResult tap = rules->Tap(position, action.from, action.to);
        if (!tap.valid) {
            // The range test must come first, since the shift and the stack lookup both use the
            // index.
            bool canSelect = action.from >= 0 && action.from < rules->ContainerCount() &&
                             (rules->TappableMask(position) >> action.from & 1u) &&
                             position.stacks[static_cast<size_t>(action.from)] != 0;
            report.problem = label + (canSelect ? ": the second container cannot be tapped" : ": the first container cannot be selected");
            return report;
        }
        ++report.actionsPlayed;
        report.movesSpent += tap.cost;
        movesLeft = movesLeft - tap.cost < 0 ? 0 : movesLeft - tap.cost;
        // A win is judged before the budget, so with a budget of 5 a fifth move that empties the
        // board still wins.
        switch (rules->Judge(position)) {
        case Outcome::Won:
            report.won = true;
            // The report then has both won and a problem set, so won alone does not mean the list
            // is exact.
            if (k + 1 < actions.size()) report.problem = fmt::format("{}: wins with {} more action(s) left over", label, actions.size() - k - 1);
            return report;
        case Outcome::DeadEnd:
            // Before the budget, as the game judges it.
            report.problem = label + ": dead end";
            return report;
        case Outcome::Playing:
            if (movesLeft == 0) {
                report.problem = label + ": out of moves with balls left";
                return report;
            }
            break;
        }
    }
    // An empty list also ends here, because nothing is judged before the first action.
    report.problem = "the board still holds balls after the last action";
    return report;
}

} // namespace Levels
