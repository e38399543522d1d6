#pragma once
// The player's progress as the game reads it from the preference store. The
// file may hold anything (an old build, a hand edit, a damaged row), so every
// read is brought into the range the game can show and add to without
// overflowing, and every sum saturates at the top.
#include "Project/Scripts/Managers/Stars.h"

#include "Platform/Services/PreferenceChanges.h"

#include <cstdint>
#include <string>

class StoredProgress {
public:
    static constexpr const char* kLevelKey = "Level";
    static constexpr const char* kMoneyKey = "Money";
    // Coins won on a level whose reward has not been collected yet: written
    // with the level advance at the win, removed with the payment. Present at a
    // scene load only when the game ended on the win panel; the load pays it.
    static constexpr const char* kPendingRewardKey = "PendingReward";

    static constexpr int kMaxMoney = 999'999'999;
    // Levels are shown as index + 1, and that number fits the same nine digits.
    static constexpr int kMaxLevelIndex = 999'999'998;

    // Stored "Level", 0 .. kMaxLevelIndex.
    static int LevelIndex();
    // LevelIndex() + 1: the number shown and reported.
    static int LevelNumber() { return LevelIndex() + 1; }
    // The index a win or a skip stores: one more, stopping at the top.
    static int NextLevelIndex();

    // Stored "Money", or defaultValue when none is stored, 0 .. kMaxMoney.
    static int Money(int defaultValue);
    // Stored "PendingReward", 0 .. kMaxMoney; 0 when none.
    static int PendingReward();

    // The best stars earned on one level, under "Stars.<index>" with the same
    // 0-based index as "Level" (so the level shown as 12 keeps "Stars.11").
    // A level never won has no key and reads 0; anything stored outside 1 .. 3
    // reads as 0 or 3.
    static constexpr int kMaxStars = ::kMaxStars;
    static std::string StarsKey(int levelIndex);
    // 0 .. kMaxStars; 0 for a level never won.
    static int BestStars(int levelIndex);
    // Adds the write of `stars` for the level to `changes` when it beats the best
    // stored, so that the caller commits it with the level advance; otherwise
    // leaves `changes` as it was. Returns `changes`.
    static Platform::PreferenceChanges& RecordStars(Platform::PreferenceChanges& changes, int levelIndex, int stars);

    // A balance within 0 .. kMaxMoney for any sum of two ints.
    static int ClampMoney(int64_t amount);
};
