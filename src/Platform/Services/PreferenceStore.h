#pragma once
// A place where preferences outlive the process (or, for tests, only the
// store object). The Preferences facade keeps its own cache and calls a store
// only to load everything once and to write every change through.
#include "Platform/Services/PreferenceChanges.h"
#include "Platform/Services/PreferenceEntry.h"

#include <vector>

namespace Platform {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // Every stored entry, in any order. Throws PreferenceStoreError when the
    // stored data cannot be read in full.
    virtual std::vector<PreferenceEntry> LoadAll() = 0;

    // Applies every change or none of them: DeleteAll first, when asked, then
    // each key's change. Complete (durable, for a file store) when it returns;
    // throws PreferenceStoreError, with nothing applied, when it could not be done.
    virtual void Commit(const PreferenceChanges& changes) = 0;
};

} // namespace Platform
