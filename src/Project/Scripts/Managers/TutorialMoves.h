#pragma once
// Which containers the tutorial hand points at: the move it shows is the first
// of a fewest-moves win from the board as it stands, so following the hand never
// leads a new player into a board that cannot be won.
#include "Project/Levels/Solver.h"
#include "Project/Scripts/Core/Container.h"

#include <cstdint>
#include <optional>

class GM;

struct TutorialMove {
    Platform::Ref<Container> from;
    Platform::Ref<Container> to;
};

// The search runs inside the level's first frame, so it stops after this many
// boards: a few milliseconds on the most crowded board (a tutorial level needs
// far fewer), after which the rules' first offer stands in.
inline constexpr uint64_t kTutorialBoardLimit = 5'000;

// The first move of a fewest-moves win from the board, if one is found within the limit.
std::optional<Levels::LevelMove> TutorialSearch(const Levels::BoardState& board);

// The first move of a winning play; failing one (no win is found), the first
// move the rules allow; none when no two containers offer a move.
std::optional<TutorialMove> FindTutorialMove(GM& gm);

// Where the run lifted from selected is best put: the shown move's target when
// the player picked the container it starts from, else the first container
// that takes the run. Empty when none does.
Platform::Ref<Container> TutorialTargetFor(GM& gm, Container& selected, const std::optional<TutorialMove>& shown);
