/*
 * Keeps preferences in a sorted map that LoadAll copies out in key order and Commit edits in
 * place.
 */
#include "Platform/Services/MemoryPreferenceStore.h"

namespace Platform {

std::vector<PreferenceEntry> MemoryPreferenceStore::LoadAll() {
    std::vector<PreferenceEntry> out;
    out.reserve(entries_.size());
    for (const auto& [key, value] : entries_) out.push_back({key, value});
    return out;
}

void MemoryPreferenceStore::Commit(const PreferenceChanges& changes) {
    // Clearing comes first, so that keys set after a DeleteAll survive it.
    if (changes.DeletesAll()) entries_.clear();
    for (const auto& [key, value] : changes.Changes()) {
        if (value) entries_.insert_or_assign(key, *value);
        else entries_.erase(key);
    }
}

} // namespace Platform
