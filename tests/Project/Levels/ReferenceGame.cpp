#include "ReferenceGame.h"

#include <algorithm>
#include <deque>
#include <tuple>

namespace LevelsTest {

RefGame::RefGame(const Levels::LevelData& level) : matchCount_(level.matchCount), moveCount_(level.moveCount) {
    for (const Levels::ContainerData& data : level.containers) {
        RefTube tube;
        for (Levels::BallColor color : data.startTypes) tube.balls.push_back(static_cast<int>(color));
        tube.canEmpty = data.canEmpty;
        tube.blockers = data.blockers;
        tubes_.push_back(tube);
    }
}

bool RefGame::Tappable(int index) const {
    const RefTube& tube = tubes_[static_cast<size_t>(index)];
    return tube.alive && tube.blockers.empty();
}

void RefGame::Tap(int index) {
    if (state_ != RoundState::Playing) return; // taps are detached once the round is over
    if (index < 0 || index >= static_cast<int>(tubes_.size()) || !tubes_[static_cast<size_t>(index)].alive) return;
    if (!Tappable(index)) {
        // A closed cup refuses the tap, and a refusal puts a selection back.
        if (selected_ < 0) return;
        EndProcess(selected_);
        selected_ = -1;
        CheckGameEnd();
        return;
    }
    if (CanSelect(index)) {
        selected_ = index;
        return;
    }
    // Only the end of a motion asks whether the round is over; a tap on an
    // empty container with nothing selected starts none.
    bool moved = false;
    if (!CanUnselect(index)) {
        Match(selected_, index);
        moved = true;
    } else if (selected_ >= 0) {
        EndProcess(selected_); // the end of the unselect motion
        moved = true;
    }
    selected_ = -1;
    if (moved) CheckGameEnd();
}

bool RefGame::CanSelect(int start) const {
    return selected_ < 0 && Size(start) > 0;
}

bool RefGame::CanUnselect(int end) const {
    if (selected_ < 0) return true;
    if (Size(end) == matchCount_) return true;
    if (end == selected_) return true;
    if (Size(end) == 0) return false;
    if (Top(selected_) == Top(end)) return false;
    return true;
}

bool RefGame::CheckConditions(int start, int end) const {
    if (Size(start) == 0) return false;
    if (Size(end) >= matchCount_) return false;
    if (Size(end) == 0) return true;
    return Top(start) == Top(end);
}

void RefGame::Match(int start, int end) {
    int moved = 0;
    while (CheckConditions(start, end)) {
        tubes_[static_cast<size_t>(end)].balls.push_back(Top(start));
        tubes_[static_cast<size_t>(start)].balls.pop_back();
        ++moved;
    }
    if (moved > 0) moveCount_ = std::max(0, moveCount_ - 1); // the end of the landing
    EndProcess(end);
    EndProcess(start);
}

void RefGame::EndProcess(int index) {
    RefTube& tube = tubes_[static_cast<size_t>(index)];
    if (Size(index) == matchCount_ && std::all_of(tube.balls.begin(), tube.balls.end(), [&](int b) { return b == tube.balls[0]; }))
        tube.balls.clear();
    if (tube.canEmpty && tube.balls.empty()) {
        tube.alive = false;
        for (RefTube& other : tubes_) {
            auto found = std::find(other.blockers.begin(), other.blockers.end(), index);
            if (found != other.blockers.end()) other.blockers.erase(found);
        }
    }
}

void RefGame::CheckGameEnd() {
    if (!judging_) return;
    bool anyBall = false;
    for (const RefTube& tube : tubes_) anyBall |= tube.alive && !tube.balls.empty();
    if (!anyBall) {
        state_ = RoundState::Won;
    } else if (!CheckGameMoves()) {
        // Checked before the budget: moves are never sold for a board that cannot use them.
        state_ = RoundState::DeadEnd;
    } else if (moveCount_ == 0) {
        state_ = RoundState::OutOfMoves;
    }
}

// Literally: whether some pair of taps, tried on a copy, leaves a different
// board. Any longer sequence that changes the board starts with such a pair.
bool RefGame::CheckGameMoves() const {
    const int count = static_cast<int>(tubes_.size());
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            RefGame trial = *this;
            trial.judging_ = false;
            trial.selected_ = -1;
            trial.state_ = RoundState::Playing;
            trial.moveCount_ = std::max(1, trial.moveCount_);
            trial.TapPair(i, j);
            if (trial.tubes_ != tubes_) return true;
        }
    }
    return false;
}

bool RefCanWin(const Levels::LevelData& level, int budget) {
    Levels::LevelData start = level;
    start.moveCount = budget;
    // A board reached with more moves left can do all that one with fewer can,
    // so only the best count per board is kept.
    std::map<std::vector<RefTube>, int> best;
    std::deque<RefGame> open;
    RefGame first(start);
    best[first.Tubes()] = first.MovesLeft();
    open.push_back(first);
    const int count = static_cast<int>(level.containers.size());
    while (!open.empty()) {
        RefGame game = open.front();
        open.pop_front();
        for (int a = 0; a < count; ++a) {
            for (int b = 0; b < count; ++b) {
                RefGame next = game;
                next.TapPair(a, b);
                if (next.State() == RoundState::Won) return true;
                if (next.State() != RoundState::Playing || next.Selected() >= 0) continue;
                auto [it, added] = best.emplace(next.Tubes(), next.MovesLeft());
                if (!added) {
                    if (it->second >= next.MovesLeft()) continue;
                    it->second = next.MovesLeft();
                }
                open.push_back(next);
            }
        }
    }
    return false;
}

} // namespace LevelsTest
