/*
 * Works out how many levels the map lists and fills each entry from the stored stars, the
 * difficulty words and its position relative to the current level.
 */
#include "Project/Game/MapEntries.h"

#include "Project/Scripts/Managers/StoredProgress.h"

#include <algorithm>

namespace LevelMap {

int EntryCount(int levelCount, int currentIndex) {
    const int current = std::clamp(currentIndex, 0, StoredProgress::kMaxLevelIndex);
    // With 100 levels and current index 20, this is 100 and the list has 105 entries; at index 102
    // it is 103, giving 108.
    const int last = std::max(std::max(levelCount, 0), current + 1);
    // Added as long long to avoid int overflow, then capped so the last index never exceeds
    // kMaxLevelIndex.
    return static_cast<int>(std::min<long long>(static_cast<long long>(last) + kEndlessShown, StoredProgress::kMaxLevelIndex + 1));
}

Entry EntryAt(int index, int currentIndex, const LevelWords& words) {
    Entry entry;
    entry.index = index;
    entry.number = index + 1;
    entry.stars = StoredProgress::BestStars(index);
    entry.label = words.At(index);
    entry.status = index < currentIndex ? EntryStatus::Won : index == currentIndex ? EntryStatus::Current : EntryStatus::Locked;
    return entry;
}

std::string LockedCaption(int currentIndex) { return "Win level " + std::to_string(currentIndex + 1) + " first"; }

const char* StatusText(EntryStatus status) {
    switch (status) {
    case EntryStatus::Won: return "Won";
    case EntryStatus::Current: return "Play";
    case EntryStatus::Locked: break;
    }
    return "Locked";
}

std::string StarsText(int stars) {
    std::string text;
    for (int i = 0; i < StoredProgress::kMaxStars; ++i) text += i < stars ? "\xe2\x98\x85" : "\xe2\x98\x86";
    return text;
}

} // namespace LevelMap
