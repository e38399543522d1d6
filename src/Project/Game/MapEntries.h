#pragma once
// What the level map lists: every shipped level and, past them (or past the
// current level, if that is further), a few of the endless levels that follow,
// each with its number, best stars, difficulty word and whether it is won, the
// one to play now, or locked (every level after the current one).
#include "Project/Game/LevelWords.h"

#include <string>
#include <vector>

namespace LevelMap {

// Endless levels shown past the last shipped or current level.
inline constexpr int kEndlessShown = 5;

enum class EntryStatus { Won, Current, Locked };

struct Entry {
    int index = 0;  // 0-based, as the stored "Level"
    int number = 1; // index + 1, as shown
    int stars = 0;  // best stars, 0 .. 3; 0 for a level never won
    Levels::LevelWord label = Levels::LevelWord::None;
    EntryStatus status = EntryStatus::Locked;
};

// Entries for a set of `levelCount` levels with the current level at `currentIndex`.
int EntryCount(int levelCount, int currentIndex);
Entry EntryAt(int index, int currentIndex, const LevelWords& words);

// What the map says for a tapped locked level.
std::string LockedCaption(int currentIndex);
// "Won", "Play", "Locked"; stars as "★★☆".
const char* StatusText(EntryStatus status);
std::string StarsText(int stars);

} // namespace LevelMap
