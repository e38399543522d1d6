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
#include <vector>

namespace FrontEnds::Web {

inline constexpr const char* kStorageKey = "stackpop.preferences";

// The preferences in a stored text. A whole number wider than an int reads as
// the nearest int; entries that are neither numbers nor text (true, null, a
// list) are not read, and their keys are listed in `ignored`.
std::map<std::string, Platform::PreferenceValue, std::less<>> DecodePreferences(const std::string& text,
                                                                               std::vector<std::string>* ignored = nullptr);

class WebPreferenceStore final : public Platform::PreferenceStore {
public:
    // Throws PreferenceStoreError when the storage cannot be read at all.
    std::vector<Platform::PreferenceEntry> LoadAll() override;
    void Commit(const Platform::PreferenceChanges& changes) override;

private:
    // The entry as stored, a JSON object: a commit rewrites only the keys it
    // changes, so a value the game could not read (or read clamped) stays as
    // it was until the game itself writes that key.
    std::string stored_ = "{}";
};

} // namespace FrontEnds::Web
