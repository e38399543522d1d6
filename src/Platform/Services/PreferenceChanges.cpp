/*
 * Collects edits for one commit, keeping the last one made for each key.
 */
#include "Platform/Services/PreferenceChanges.h"

namespace Platform {

PreferenceChanges& PreferenceChanges::Set(const std::string& key, PreferenceValue value) {
    changes_.insert_or_assign(key, std::optional<PreferenceValue>(std::move(value)));
    return *this;
}

PreferenceChanges& PreferenceChanges::Delete(const std::string& key) {
    // The key stays, without a value, to tell the store to erase it.
    changes_.insert_or_assign(key, std::nullopt);
    return *this;
}

PreferenceChanges& PreferenceChanges::DeleteAll() {
    deletesAll_ = true;
    changes_.clear();
    return *this;
}

void PreferenceChanges::Merge(const PreferenceChanges& later) {
    // Must precede the copying: a=1 merged with a DeleteAll and b=2 leaves just b.
    if (later.deletesAll_) DeleteAll();
    durable_ = durable_ || later.durable_;
    for (const auto& [key, value] : later.changes_) changes_.insert_or_assign(key, value);
}

} // namespace Platform
