/*
 * Picks the pair of containers the tutorial hand shows. The search starts from the live board and
 * its owner works it through Advance; Move then turns the solver's first step into container
 * references, or falls back on the first move the rules allow. Once a container is selected,
 * TutorialTargetFor says where its run goes.
 */
#include "Project/Scripts/Managers/TutorialMoves.h"

#include "Project/Levels/Solver.h"
#include "Project/Scripts/Managers/GM.h"

using namespace Platform;

namespace {

Ref<Container> FirstTaker(GM& gm, Container& from) {
    for (auto& ref : gm.containers) {
        Container* c = ref.Get();
        if (c && c != &from && c->IsTappable() && gm.CheckConditions(from, *c)) return ref;
    }
    return {};
}

} // namespace

Levels::SolveOptions TutorialSearchOptions() {
    Levels::SolveOptions options;
    options.maxStates = kTutorialBoardLimit;
    return options;
}

std::optional<Levels::LevelMove> TutorialSearch(const Levels::BoardState& board) {
    return Levels::NextHint(board, TutorialSearchOptions());
}

// The live board and the standing containers list them in the same order, so
// the solver's indices name them.
TutorialMoveSearch::TutorialMoveSearch(GM& gm) : search_(gm.Board().ToBoardState(), TutorialSearchOptions()) {
    // An empty reference kept here would shift the later indices against the board's.
    for (auto& c : gm.containers)
        if (c) live_.push_back(c);
}

std::optional<TutorialMove> TutorialMoveSearch::Move(GM& gm) const {
    const Levels::SolveResult& result = search_.Result();
    // A search stopped by its limit is not Solved, and an empty solution has no first move; both
    // fall through to the rules' offer.
    if (search_.Finished() && result.status == Levels::SolveStatus::Solved && !result.solution.empty()) {
        const auto from = static_cast<size_t>(result.solution.front().from), to = static_cast<size_t>(result.solution.front().to);
        if (from < live_.size() && to < live_.size() && live_[from] && live_[to]) return TutorialMove{live_[from], live_[to]};
    }
    return FirstAllowedMove(gm);
}

std::optional<TutorialMove> FirstAllowedMove(GM& gm) {
    for (auto& ref : gm.containers) {
        Container* from = ref.Get();
        if (!from || !from->IsTappable() || from->balls.empty()) continue;
        if (Ref<Container> to = FirstTaker(gm, *from)) return TutorialMove{ref, to};
    }
    return std::nullopt;
}

Ref<Container> TutorialTargetFor(GM& gm, Container& selected, const std::optional<TutorialMove>& shown) {
    // The shown target goes before an earlier container that would also take the run, so the hand
    // keeps to the move it began with.
    if (shown && shown->from.Get() == &selected && shown->to) return shown->to;
    return FirstTaker(gm, selected);
}
