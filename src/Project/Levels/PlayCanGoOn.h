#pragma once
// The one answer to "can this round still go on?", shared by the game's end
// test, the solver's board model and the level tools, so that a board the
// game calls a dead end is a dead end everywhere.
//
// On a settled board only two kinds of tap pair ever change anything:
//   a move into a container with room: the target is tappable, holds fewer
//     than matchCount balls and is empty or topped with the source's colour;
//   a free clear: a tappable container holding exactly matchCount balls of one
//     colour (a starting stack), tapped twice, pops when it is lowered again.
// Every other pair is refused or carries no ball and leaves the board as it
// was, so when neither kind exists no sequence of taps can ever change it.
// Blocked containers cannot be tapped and take no part.
#include <span>

namespace Levels {

struct TappableStack {
    int count = 0;          // balls held, possibly more than matchCount
    int topColour = 0;      // compared only for equality; unused when empty
    bool oneColour = false; // every ball has the top colour
};

bool PlayCanGoOn(std::span<const TappableStack> tappable, int matchCount);

} // namespace Levels
