#pragma once
// A store that lives only as long as the object: the default before a file is
// opened, so that tests never write to the player's disk by accident.
#include "Platform/Services/PreferenceStore.h"

#include <map>

namespace Platform {

class MemoryPreferenceStore : public PreferenceStore {
public:
    std::vector<PreferenceEntry> LoadAll() override;
    void Write(const std::string& key, const PreferenceValue& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;

private:
    std::map<std::string, PreferenceValue, std::less<>> entries_;
};

} // namespace Platform
