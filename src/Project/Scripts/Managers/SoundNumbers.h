#pragma once
// The game's sounds by number, named as assets/sounds.json names them. The
// numbers index `GM.sounds` and are what `GM::PlaySound` takes.
#include <array>
#include <string_view>

namespace GameSound {

inline constexpr int Pop = 0;     // a ball of a cleared stack pops
inline constexpr int Click = 1;   // in the table, never played
inline constexpr int NoMoves = 2; // the moves ran out, or no legal move is left
inline constexpr int Move = 3;    // a move starts
inline constexpr int Refused = 4; // a tapped target is refused (full, or its top colour differs)
inline constexpr int Coins = 5;   // the win reward is collected
inline constexpr int Win = 6;     // the level is won
inline constexpr int Vanish = 7;  // a container vanishes
inline constexpr int Star = 8;    // a star of the win fills on the win panel

// Each number's name in assets/sounds.json, by number.
inline constexpr std::array<std::string_view, 9> kNames = {"pop",   "click", "no_moves", "move", "refused",
                                                          "coins", "win",   "vanish",   "star"};

} // namespace GameSound
