#pragma once
// Preferences in the browser's local storage, one storage entry per key under
// the prefix "stackpop.", so a site that hosts the game keeps its own entries.
// Every change is one storage write, made before the call returns.
//
// Storage that is full or refused (private modes, blocked site data) must not
// end the game: a write that fails logs one warning and play goes on with the
// values in memory; later writes try the storage again.
#include "Platform/Services/PreferenceStore.h"

#include <optional>
#include <string>

namespace FrontEnds::Web {

inline constexpr const char* kStoragePrefix = "stackpop.";

// A value as it is kept in storage: "int:5", "float:0.5", "string:text".
std::string EncodePreference(const Platform::PreferenceValue& value);
// Nothing for text that no store wrote.
std::optional<Platform::PreferenceValue> DecodePreference(const std::string& text);

class WebPreferenceStore final : public Platform::PreferenceStore {
public:
    // Throws PreferenceStoreError when the storage cannot be read at all.
    std::vector<Platform::PreferenceEntry> LoadAll() override;
    void Write(const std::string& key, const Platform::PreferenceValue& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;

private:
    void Refused(const std::string& what);
    bool warned_ = false;
};

} // namespace FrontEnds::Web
