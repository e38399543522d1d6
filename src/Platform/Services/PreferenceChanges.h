#pragma once
// Changes to the preference store that belong together: a store applies all of
// them or none, so a process killed between two of them never leaves half a
// change on disk (a level advance without its reward, coins paid twice).
#include "Platform/Services/PreferenceEntry.h"

#include <map>
#include <optional>
#include <string>

namespace Platform {

class PreferenceChanges {
public:
    // A later change of the same key replaces the earlier one.
    PreferenceChanges& Set(const std::string& key, PreferenceValue value);
    PreferenceChanges& SetInt(const std::string& key, int value) { return Set(key, value); }
    PreferenceChanges& Delete(const std::string& key);
    // Forgets every key, the ones stored and the changes made so far.
    PreferenceChanges& DeleteAll();

    // Asks the store to make these changes survive a power cut, not only the
    // process ending (the progress: a level won, coins paid or spent). Other
    // changes (a switch, a prompt seen) may wait for the next durable one.
    PreferenceChanges& Durable() {
        durable_ = true;
        return *this;
    }

    // Appends `later`, as if its calls had been made on this object.
    void Merge(const PreferenceChanges& later);

    bool Empty() const { return !deletesAll_ && changes_.empty(); }
    // True when every stored key is deleted before the changes apply.
    bool DeletesAll() const { return deletesAll_; }
    bool IsDurable() const { return durable_; }
    // Each changed key with its new value, or nothing when it is deleted; sorted by key.
    const std::map<std::string, std::optional<PreferenceValue>, std::less<>>& Changes() const { return changes_; }

private:
    bool deletesAll_ = false;
    bool durable_ = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> changes_;
};

} // namespace Platform
