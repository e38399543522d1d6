#include "Project/Scripts/Managers/TutorialMoves.h"

#include "Project/Levels/Solver.h"
#include "Project/Scripts/Managers/GM.h"

using namespace Platform;

namespace {

// The live board and `live` list the standing containers in the same order,
// so the solver's indices name them.
std::optional<TutorialMove> WinningMove(GM& gm, const std::vector<Container*>& live) {
    std::optional<Levels::LevelMove> hint = TutorialSearch(gm.Board().ToBoardState());
    if (!hint) return std::nullopt;
    const auto from = static_cast<size_t>(hint->from), to = static_cast<size_t>(hint->to);
    if (from >= live.size() || to >= live.size()) return std::nullopt;
    return TutorialMove{Ref<Container>(live[from]), Ref<Container>(live[to])};
}

Ref<Container> FirstTaker(GM& gm, Container& from) {
    for (auto& ref : gm.containers) {
        Container* c = ref.Get();
        if (c && c != &from && c->IsTappable() && gm.CheckConditions(from, *c)) return ref;
    }
    return {};
}

} // namespace

std::optional<Levels::LevelMove> TutorialSearch(const Levels::BoardState& board) {
    Levels::SolveOptions options;
    options.maxStates = kTutorialBoardLimit;
    return Levels::NextHint(board, options);
}

std::optional<TutorialMove> FindTutorialMove(GM& gm) {
    std::vector<Container*> live;
    for (auto& c : gm.containers)
        if (Container* p = c.Get()) live.push_back(p);
    if (auto win = WinningMove(gm, live)) return win;
    for (Container* from : live) {
        if (!from->IsTappable() || from->balls.empty()) continue;
        if (Ref<Container> to = FirstTaker(gm, *from)) return TutorialMove{Ref<Container>(from), to};
    }
    return std::nullopt;
}

Ref<Container> TutorialTargetFor(GM& gm, Container& selected, const std::optional<TutorialMove>& shown) {
    if (shown && shown->from.Get() == &selected && shown->to) return shown->to;
    return FirstTaker(gm, selected);
}
