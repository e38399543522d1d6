#include "Platform/Services/Preferences.h"

#include "Platform/Core/Application.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SqlitePreferenceStore.h"

#include <map>
#include <mutex>

namespace Platform {

namespace {

struct PreferenceState {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    // Mirrors the store exactly; std::map keeps All() sorted for free.
    std::map<std::string, PreferenceValue, std::less<>> cache;
};

PreferenceState& State() {
    static PreferenceState state;
    return state;
}

template <typename T>
T Get(const std::string& key, T defaultValue) {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

void Set(const std::string& key, PreferenceValue value) {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    // Store first: if the write fails the cache still tells the truth.
    s.store->Write(key, value);
    s.cache.insert_or_assign(key, std::move(value));
}

} // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

std::string Preferences::GetString(const std::string& key, std::string defaultValue) {
    return Get<std::string>(key, std::move(defaultValue));
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.cache.find(key) != s.cache.end();
}

void Preferences::DeleteKey(const std::string& key) {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return;
    s.store->Delete(key);
    s.cache.erase(it);
}

void Preferences::DeleteAll() {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    s.store->DeleteAll();
    s.cache.clear();
}

std::vector<PreferenceEntry> Preferences::All() {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<PreferenceEntry> out;
    out.reserve(s.cache.size());
    for (const auto& [key, value] : s.cache) out.push_back({key, value});
    return out;
}

void Preferences::OpenFile(const std::filesystem::path& path) {
    UseStore(std::make_unique<SqlitePreferenceStore>(path));
}

std::filesystem::path Preferences::DefaultFilePath() { return Application::DataPath() / "prefs.sqlite"; }

void Preferences::UseMemory() { UseStore(std::make_unique<MemoryPreferenceStore>()); }

void Preferences::UseStore(std::unique_ptr<PreferenceStore> store) {
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    // Load before taking over, so a store that cannot be read changes nothing.
    std::map<std::string, PreferenceValue, std::less<>> loaded;
    for (auto& entry : store->LoadAll()) loaded.insert_or_assign(std::move(entry.key), std::move(entry.value));

    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    s.store = std::move(store);
    s.cache = std::move(loaded);
}

} // namespace Platform
