#include "Platform/Services/Preferences.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/SqlitePreferenceStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

namespace {

using Cache = std::map<std::string, PreferenceValue, std::less<>>;

struct PreferenceState {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    // What the game sees: the store plus the changes it has not taken yet.
    // std::map keeps All() sorted for free.
    Cache cache;
    // Changes the store refused, saved ahead of the next change.
    PreferenceChanges unsaved;
    // Keys whose value a read could not use, said once each.
    std::set<std::string, std::less<>> unreadableSaid;
};

PreferenceState& State() {
    static PreferenceState state;
    return state;
}

// An int from a value of another kind, when it says a number.
std::optional<int> AsInt(const PreferenceValue& value) {
    if (const float* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) return std::nullopt;
        const double whole = std::trunc(static_cast<double>(*f));
        return static_cast<int>(std::clamp(whole, double{INT_MIN}, double{INT_MAX}));
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        std::string_view digits = *text;
        while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
        while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        if (digits.empty()) return std::nullopt;
        const bool negative = digits.front() == '-';
        int64_t number = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (end != digits.data() + digits.size()) return std::nullopt;
        // Too many digits for 64 bits is still a whole number, only far out.
        if (error == std::errc::result_out_of_range) return negative ? INT_MIN : INT_MAX;
        if (error != std::errc()) return std::nullopt;
        return static_cast<int>(std::clamp<int64_t>(number, INT_MIN, INT_MAX));
    }
    return std::nullopt;
}

template <typename T>
std::optional<T> Convert(const PreferenceValue& value) {
    if constexpr (std::is_same_v<T, int>) {
        return AsInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
        return std::nullopt;
    } else {
        return std::nullopt;
    }
}

std::string Quoted(const PreferenceValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return std::to_string(*f);
    std::string text = std::get<std::string>(value).substr(0, 40);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return "\"" + text + "\"";
}

template <typename T>
T Get(const std::string& key, T defaultValue) {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    if (std::optional<T> converted = Convert<T>(it->second)) return *converted;
    if (s.unreadableSaid.insert(key).second)
        Log::Warning("Preferences: \"" + key + "\" holds " + Quoted(it->second) + ", which is not " +
                     (std::is_same_v<T, std::string> ? "text" : "a number") + "; read as the default and kept as it is");
    return defaultValue;
}

void ApplyToCache(Cache& cache, const PreferenceChanges& changes) {
    if (changes.DeletesAll()) cache.clear();
    for (const auto& [key, value] : changes.Changes()) {
        if (value) cache.insert_or_assign(key, *value);
        else cache.erase(key);
    }
}

std::string DescribeUnsaved(const PreferenceChanges& changes) {
    std::string out;
    if (changes.DeletesAll()) out = "the deletion of every key";
    for (const auto& entry : changes.Changes()) {
        if (!out.empty()) out += ", ";
        out += "\"" + entry.first + "\"";
    }
    return out;
}

// Caller holds the lock. A refused change must not end the game: it stays in
// the cache, which is what every read sees, and goes out with the next change.
void CommitLocked(PreferenceState& s, const PreferenceChanges& changes) {
    ApplyToCache(s.cache, changes);
    s.unsaved.Merge(changes);
    try {
        s.store->Commit(s.unsaved);
        s.unsaved = PreferenceChanges();
    } catch (const std::exception& e) {
        Log::Warning("Preferences: could not save " + DescribeUnsaved(s.unsaved) + " (" + e.what() +
                     "); kept in memory, saved with the next change");
    }
}

// Every stored entry, brought into a store in memory.
std::unique_ptr<PreferenceStore> MemoryCopy(const std::vector<PreferenceEntry>& entries) {
    auto copy = std::make_unique<MemoryPreferenceStore>();
    PreferenceChanges all;
    for (const auto& entry : entries) all.Set(entry.key, entry.value);
    copy->Commit(all);
    return copy;
}

void Commit(const PreferenceChanges& changes) {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    CommitLocked(s, changes);
}

void Set(const std::string& key, PreferenceValue value) {
    PreferenceChanges change;
    change.Set(key, std::move(value));
    Commit(change);
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The files SQLite may keep beside the store; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames the store file and its companions to a free name carrying the time.
// Returns the new path, or nothing (with every file where it was) when the
// folder does not allow it.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    const std::string base = path.string() + ".damaged-" + TimeStamp();
    std::filesystem::path aside = base;
    auto taken = [](const std::filesystem::path& p) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(p, ec))) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (std::filesystem::exists(std::filesystem::symlink_status(p.string() + suffix, ec))) return true;
        return false;
    };
    // rename() replaces an existing target, and nothing may ever be lost.
    for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);

    // The companions go first and the store file last; on any failure every
    // rename made so far is undone, so the files are either all aside or all
    // where they were (a stale log beside a fresh store could be replayed into it).
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves;
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = path.string() + suffix;
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(companion, ec)))
            moves.emplace_back(companion, aside.string() + suffix);
    }
    moves.emplace_back(path, aside);
    for (size_t done = 0; done < moves.size(); ++done) {
        std::error_code ec;
        std::filesystem::rename(moves[done].first, moves[done].second, ec);
        if (!ec) continue;
        while (done-- > 0) std::filesystem::rename(moves[done].second, moves[done].first, ec);
        return std::nullopt;
    }
    return aside;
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
    if (s.cache.find(key) == s.cache.end()) return;
    PreferenceChanges change;
    change.Delete(key);
    CommitLocked(s, change);
}

void Preferences::DeleteAll() {
    PreferenceChanges change;
    change.DeleteAll();
    Platform::Commit(change);
}

void Preferences::Commit(const PreferenceChanges& changes) {
    if (changes.Empty()) return;
    Platform::Commit(changes);
}

bool Preferences::HasUnsavedChanges() {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    return !s.unsaved.Empty();
}

Status Preferences::SaveUnsaved() {
    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.unsaved.Empty()) return {};
    try {
        s.store->Commit(s.unsaved);
        s.unsaved = PreferenceChanges();
        return {};
    } catch (const std::exception& e) {
        return Failure{DescribeUnsaved(s.unsaved) + " (" + e.what() + ")"};
    }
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

PreferenceOpening Preferences::OpenFileOrRecover(const std::filesystem::path& path) {
    // `why` starts with the file's path, as every store error does.
    auto playInMemory = [](const std::string& why) {
        Log::Warning("Preferences: " + why + "; playing on with preferences kept in memory only");
        UseMemory();
        return PreferenceOpening::InMemory;
    };
    // A missing folder is made here, so that only one that cannot be made counts
    // as unwritable.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    try {
        OpenFile(path);
        return PreferenceOpening::Opened;
    } catch (const PreferenceStoreError& e) {
        if (!e.IsDamaged()) {
            // Owned by another copy, or not writable: what it holds is still the
            // player's progress, so play goes on from it, and nothing is written.
            try {
                UseStore(MemoryCopy(SqlitePreferenceStore::ReadCopy(path)));
            } catch (const PreferenceStoreError&) {
                return playInMemory(e.what());
            }
            Log::Warning("Preferences: " + std::string(e.what()) + "; playing on from the progress stored there, " +
                         "which this copy of the game will not keep");
            return PreferenceOpening::ReadCopy;
        }
        std::optional<std::filesystem::path> aside = MoveAside(path);
        if (!aside) return playInMemory(std::string(e.what()) + "; it could not be moved aside");
        try {
            OpenFile(path);
        } catch (const PreferenceStoreError& again) {
            return playInMemory(again.what());
        }
        Log::Warning("Preferences: " + std::string(e.what()) + "; moved it to " + aside->string() +
                     " and started afresh");
        return PreferenceOpening::MovedAside;
    }
}

std::filesystem::path Preferences::DefaultFilePath() { return Application::DataPath() / "prefs.sqlite"; }

bool Preferences::UseCopyOf(const std::filesystem::path& path) {
    try {
        UseStore(MemoryCopy(SqlitePreferenceStore::ReadCopy(path)));
        return true;
    } catch (const PreferenceStoreError&) {
        UseMemory();
        return false;
    }
}

void Preferences::UseMemory() { UseStore(std::make_unique<MemoryPreferenceStore>()); }

void Preferences::UseStore(std::unique_ptr<PreferenceStore> store) {
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    // Load before taking over, so a store that cannot be read changes nothing.
    Cache loaded;
    for (auto& entry : store->LoadAll()) loaded.insert_or_assign(std::move(entry.key), std::move(entry.value));

    PreferenceState& s = State();
    std::lock_guard lock(s.mutex);
    s.store = std::move(store);
    s.cache = std::move(loaded);
    s.unsaved = PreferenceChanges();
    s.unreadableSaid.clear();
}

} // namespace Platform
