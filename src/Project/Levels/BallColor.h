#pragma once
// The six ball colours as level files name them. The values match the game's
// ball type, so the game maps a colour by its number.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Levels {

enum class BallColor : int32_t { Yellow = 0, Red = 1, Blue = 2, Purple = 3, Green = 4, Orange = 5 };

inline constexpr int kBallColorCount = 6;

// The name a level file uses ("Yellow" ... "Orange").
std::string_view BallColorName(BallColor color);

// One letter per colour for text pictures: Y R B P G O.
char BallColorLetter(BallColor color);

// Exact, case-sensitive match of a colour name; nothing for anything else.
std::optional<BallColor> ParseBallColor(std::string_view name);

} // namespace Levels
