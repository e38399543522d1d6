#pragma once
// The word a level's chip and the level map show beside its number: "Hard" or
// "Very hard" for a level clearly harder than the levels around it, "Relax" for
// a rest level clearly easier, nothing for the rest. Judged against the
// neighbours, not against a fixed scale, so the words keep meaning something as
// the whole curve rises.
#include "Project/Levels/LevelData.h"

#include <string_view>
#include <vector>

namespace Levels {

enum class LevelWord { None, Relax, Hard, VeryHard };

// "", "Relax", "Hard", "Very hard".
std::string_view LabelText(LevelWord label);
// Those texts back to the word; anything else is none.
LevelWord WordFromText(std::string_view text);

// A difficulty score from what a level file itself carries (its recorded
// solution stands for the fewest moves, the budget when it has none), for a set
// without the generator's index; it costs no search at all.
float FileDifficulty(const LevelData& level);

// One label per level, from each level's difficulty against the median of up
// to kLabelNeighbours levels on either side.
inline constexpr int kLabelNeighbours = 4;
// The first levels teach the game: every one is easy, none needs a word.
inline constexpr int kFirstLabelled = 5;
std::vector<LevelWord> LabelLevels(const std::vector<float>& difficulty);

} // namespace Levels
