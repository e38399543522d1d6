#pragma once
// Preferences in the browser's local storage, all of them in one storage entry
// ("stackpop.preferences": a JSON object of the same keys and values), so a
// commit is one storage write that lands whole or not at all, and a site that
// hosts the game keeps its own entries.
//
// Storage that is full or refused (private modes, blocked site data) throws
// PreferenceStoreError, as a file store that cannot write does: the game plays
// on with the values in memory and tries again with the next change.
#include "Platform/Services/PreferenceStore.h"

#include <map>
#include <string>

namespace FrontEnds::Web {

inline constexpr const char* kStorageKey = "stackpop.preferences";

// The stored text of a set of preferences, and back. Entries that are neither
// whole numbers, numbers nor text are skipped when read.
std::string EncodePreferences(const std::map<std::string, Platform::PreferenceValue, std::less<>>& entries);
std::map<std::string, Platform::PreferenceValue, std::less<>> DecodePreferences(const std::string& text);

class WebPreferenceStore final : public Platform::PreferenceStore {
public:
    // Throws PreferenceStoreError when the storage cannot be read at all.
    std::vector<Platform::PreferenceEntry> LoadAll() override;
    void Commit(const Platform::PreferenceChanges& changes) override;

private:
    std::map<std::string, Platform::PreferenceValue, std::less<>> stored_;
};

} // namespace FrontEnds::Web
