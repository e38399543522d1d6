#include "Platform/Services/MemoryPreferenceStore.h"

namespace Platform {

std::vector<PreferenceEntry> MemoryPreferenceStore::LoadAll() {
    std::vector<PreferenceEntry> out;
    out.reserve(entries_.size());
    for (const auto& [key, value] : entries_) out.push_back({key, value});
    return out;
}

void MemoryPreferenceStore::Write(const std::string& key, const PreferenceValue& value) {
    entries_.insert_or_assign(key, value);
}

void MemoryPreferenceStore::Delete(const std::string& key) { entries_.erase(key); }

void MemoryPreferenceStore::DeleteAll() { entries_.clear(); }

} // namespace Platform
