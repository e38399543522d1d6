#pragma once
// How well a level was won, from 1 to 3 stars, from the moves the winning line
// used: 3 at the fewest moves that can win, 2 within half the slack between
// that and the budget (rounded up), 1 for anything else and for any win that
// was helped (moves or a tube bought).
#include <algorithm>

inline constexpr int kMaxStars = 3;

inline int StarsForWin(int fewestMoves, int budget, int movesUsed, bool helped) {
    if (helped) return 1;
    if (movesUsed <= fewestMoves) return 3;
    const int slack = std::max(0, budget - fewestMoves);
    return movesUsed <= fewestMoves + (slack + 1) / 2 ? 2 : 1;
}
