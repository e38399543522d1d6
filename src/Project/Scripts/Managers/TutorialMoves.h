#pragma once
// Which containers the tutorial hand points at: the move it shows is the first
// of a fewest-moves win from the board as it stands, so following the hand never
// leads a new player into a board that cannot be won.
#include "Project/Scripts/Core/Container.h"

#include <optional>

class GM;

struct TutorialMove {
    Platform::Ref<Container> from;
    Platform::Ref<Container> to;
};

// The first move of a winning play; failing one (no win is found), the first
// move the rules allow; none when no two containers offer a move.
std::optional<TutorialMove> FindTutorialMove(GM& gm);

// Where the run lifted from selected is best put: the shown move's target when
// the player picked the container it starts from, else the first container
// that takes the run. Empty when none does.
Platform::Ref<Container> TutorialTargetFor(GM& gm, Container& selected, const std::optional<TutorialMove>& shown);
