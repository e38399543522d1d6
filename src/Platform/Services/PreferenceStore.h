#pragma once
// A place where preferences outlive the process (or, for tests, only the
// store object). The Preferences facade keeps its own cache and calls a store
// only to load everything once and to write every change through.
#include "Platform/Services/PreferenceEntry.h"

#include <string>
#include <vector>

namespace Platform {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // Every stored entry, in any order. Throws PreferenceStoreError when the
    // stored data cannot be read in full.
    virtual std::vector<PreferenceEntry> LoadAll() = 0;

    // Each of these is complete (durable, for a file store) when it returns,
    // and throws PreferenceStoreError when it could not be done.
    virtual void Write(const std::string& key, const PreferenceValue& value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

} // namespace Platform
