#pragma once
// Which containers the tutorial hand points at: the move it shows is the first
// of a fewest-moves win from the board as it stands, so following the hand never
// leads a new player into a board that cannot be won.
#include "Project/Levels/Solver.h"
#include "Project/Scripts/Core/Container.h"

#include <cstdint>
#include <optional>
#include <vector>

class GM;

struct TutorialMove {
    Platform::Ref<Container> from;
    Platform::Ref<Container> to;
};

// The search stops after this many boards (a tutorial level needs far fewer),
// after which the rules' first offer stands in; it is worked over the level's
// first frames, kTutorialBoardsPerFrame a frame, so none of them waits for it.
inline constexpr uint64_t kTutorialBoardLimit = 5'000;
inline constexpr uint64_t kTutorialBoardsPerFrame = 2'000;

Levels::SolveOptions TutorialSearchOptions();

// The first move of a fewest-moves win from the board, if one is found within the limit.
std::optional<Levels::LevelMove> TutorialSearch(const Levels::BoardState& board);

// The tutorial's move for the board as it stands, worked out a slice at a time:
// the first move of a winning play; failing one (no win is found), the first
// move the rules allow; none when no two containers offer a move.
class TutorialMoveSearch {
public:
    explicit TutorialMoveSearch(GM& gm);
    // True once the move is known.
    bool Advance(uint64_t boards) { return search_.Advance(boards); }
    // Once Advance said so.
    std::optional<TutorialMove> Move(GM& gm) const;

private:
    Levels::SolveInSteps search_;
    // The standing containers, in the order the search's indices name them.
    std::vector<Platform::Ref<Container>> live_;
};

// The rules' first offer: the first container with balls and a container that takes them.
std::optional<TutorialMove> FirstAllowedMove(GM& gm);

// Where the run lifted from selected is best put: the shown move's target when
// the player picked the container it starts from, else the first container
// that takes the run. Empty when none does.
Platform::Ref<Container> TutorialTargetFor(GM& gm, Container& selected, const std::optional<TutorialMove>& shown);
