#pragma once
// The player's progress as the game reads it from the preference store. The
// file may hold anything (an old build, a hand edit, a damaged row), so every
// read is brought into the range the game can show and add to without
// overflowing, and every sum saturates at the top.
#include <cstdint>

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

    // A balance within 0 .. kMaxMoney for any sum of two ints.
    static int ClampMoney(int64_t amount);
};
