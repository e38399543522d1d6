#pragma once
// A slow, literal model of the game's tap rules, written apart from the solver
// so that the two can be checked against each other. It follows the game's
// operations one by one (select, unselect, match, the end of each motion, the
// end-of-round test) on plain vectors, with every motion settled at once.
// The round is judged once after both containers of a tap settle, which is what
// the game's own tests add up to now that a loss waits until nothing moves.
#include "Project/Levels/LevelData.h"

#include <map>
#include <tuple>
#include <vector>

namespace LevelsTest {

enum class RoundState { Playing, Won, OutOfMoves, DeadEnd };

struct RefTube {
    std::vector<int> balls; // colour numbers, bottom first
    bool canEmpty = false;
    std::vector<int> blockers;
    bool alive = true;
    bool operator==(const RefTube&) const = default;
    bool operator<(const RefTube& other) const {
        return std::tie(balls, canEmpty, blockers, alive) < std::tie(other.balls, other.canEmpty, other.blockers, other.alive);
    }
};

class RefGame {
public:
    explicit RefGame(const Levels::LevelData& level);

    // A press on container `index`. A press on a container that cannot be
    // tapped reaches nothing, like a ray through a disabled collider.
    void Tap(int index);
    void TapPair(int first, int second) {
        Tap(first);
        Tap(second);
    }

    RoundState State() const { return state_; }
    int MovesLeft() const { return moveCount_; }
    int Selected() const { return selected_; }
    const std::vector<RefTube>& Tubes() const { return tubes_; }
    bool Tappable(int index) const;

private:
    bool CanSelect(int start) const;
    bool CanUnselect(int end) const;
    bool CheckConditions(int start, int end) const;
    void Match(int start, int end);
    void EndProcess(int index);
    void CheckGameEnd();
    bool CheckGameMoves() const;
    int Top(int index) const { return tubes_[static_cast<size_t>(index)].balls.back(); }
    int Size(int index) const { return static_cast<int>(tubes_[static_cast<size_t>(index)].balls.size()); }

    std::vector<RefTube> tubes_;
    int matchCount_;
    int moveCount_;
    int selected_ = -1;
    RoundState state_ = RoundState::Playing;
    bool judging_ = true; // off in the copies that try taps for the end test
};

// Exhaustive play: every pair of taps from every reachable board, with the
// level's budget replaced by `budget`. Whether some play wins.
bool RefCanWin(const Levels::LevelData& level, int budget);

} // namespace LevelsTest
