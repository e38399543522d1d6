#pragma once
// A store that lives only as long as the object: the default before a file is
// opened, so that tests never write to the player's disk by accident, and the
// fallback when the player's data folder cannot be written.
#include "Platform/Services/PreferenceStore.h"

#include <map>
#include <string>

namespace Platform {

class MemoryPreferenceStore : public PreferenceStore {
public:
    std::vector<PreferenceEntry> LoadAll() override;
    void Commit(const PreferenceChanges& changes) override;

private:
    std::map<std::string, PreferenceValue, std::less<>> entries_;
};

} // namespace Platform
