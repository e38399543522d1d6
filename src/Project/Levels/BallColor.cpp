/*
 * Converts ball colours to names and letters, and names back to colours, through tables indexed by
 * the enum's value.
 */
#include "Project/Levels/BallColor.h"

namespace Levels {

namespace {
// Both tables must keep the enum's order: Blue is 2, so its name and letter stand at index 2.
constexpr std::array<std::string_view, kBallColorCount> kNames = {"Yellow", "Red", "Blue", "Purple", "Green", "Orange"};
constexpr std::array<char, kBallColorCount> kLetters = {'Y', 'R', 'B', 'P', 'G', 'O'};

// An enum can hold a number outside its named values, so this guards the table lookups.
bool IsValid(BallColor color) {
    int value = static_cast<int>(color);
    return value >= 0 && value < kBallColorCount;
}
} // namespace

std::string_view BallColorName(BallColor color) {
    return IsValid(color) ? kNames[static_cast<size_t>(color)] : std::string_view("?");
}

char BallColorLetter(BallColor color) {
    return IsValid(color) ? kLetters[static_cast<size_t>(color)] : '?';
}

std::optional<BallColor> ParseBallColor(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<BallColor>(i);
    }
    return std::nullopt;
}

} // namespace Levels
