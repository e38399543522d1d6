/*
 * Reads the level, coins, uncollected reward and stars from the preference store and clamps each
 * value on its way out. Nothing is committed here: a better star count is only added to the
 * caller's batch of changes.
 */
#include "Project/Scripts/Managers/StoredProgress.h"

#include "Platform/Services/Preferences.h"

#include <algorithm>

using Platform::Preferences;

int StoredProgress::LevelIndex() { return std::clamp(Preferences::GetInt(kLevelKey, 0), 0, kMaxLevelIndex); }

int StoredProgress::NextLevelIndex() { return std::min(LevelIndex() + 1, kMaxLevelIndex); }

int StoredProgress::Money(int defaultValue) { return ClampMoney(Preferences::GetInt(kMoneyKey, defaultValue)); }

int StoredProgress::PendingReward() { return ClampMoney(Preferences::GetInt(kPendingRewardKey, 0)); }

// The sum arrives in 64 bits and is clamped before it is narrowed, so 999,999,999 + 50 gives
// 999,999,999.
int StoredProgress::ClampMoney(int64_t amount) { return static_cast<int>(std::clamp<int64_t>(amount, 0, kMaxMoney)); }

std::string StoredProgress::StarsKey(int levelIndex) { return "Stars." + std::to_string(levelIndex); }

int StoredProgress::BestStars(int levelIndex) {
    return std::clamp(Preferences::GetInt(StarsKey(levelIndex), 0), 0, kMaxStars);
}

Platform::PreferenceChanges& StoredProgress::RecordStars(Platform::PreferenceChanges& changes, int levelIndex,
                                                         int stars) {
    const int earned = std::clamp(stars, 0, kMaxStars);
    // An equal or lower count adds no write.
    if (earned > BestStars(levelIndex)) changes.SetInt(StarsKey(levelIndex), earned);
    return changes;
}
