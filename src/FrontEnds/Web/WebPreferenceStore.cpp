#include "FrontEnds/Web/WebPreferenceStore.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/PreferenceStoreError.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>

using namespace Platform;

namespace {

// The stored text ("" when there is none yet), or null when the storage cannot
// be reached. The caller frees the text.
EM_JS(char*, StorageRead, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        return stackpopNewString(text === null ? "" : text);
    } catch (e) {
        return 0;
    }
});

// "" when done, else the browser's reason. The caller frees the text.
EM_JS(char*, StorageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return stackpopNewString("");
    } catch (e) {
        return stackpopNewString(String((e && e.name) || e) || "refused");
    }
});

// Keeps a damaged entry's text under a new key ("" when done, else the reason).
EM_JS(char*, StorageSetAside, (const char* key, char** asideKey), {
    try {
        var name = UTF8ToString(key);
        var aside = name + ".damaged-" + new Date().toISOString().replace(/[:.]/g, "-");
        window.localStorage.setItem(aside, window.localStorage.getItem(name));
        window.localStorage.removeItem(name);
        HEAPU32[asideKey >> 2] = stackpopNewString(aside);
        return stackpopNewString("");
    } catch (e) {
        return stackpopNewString(String((e && e.name) || e) || "refused");
    }
});

std::unique_ptr<char, decltype(&std::free)> Owned(char* text) { return {text, &std::free}; }

} // namespace

namespace FrontEnds::Web {

std::string EncodePreferences(const std::map<std::string, PreferenceValue, std::less<>>& entries) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : entries) std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
    return out.dump();
}

std::map<std::string, PreferenceValue, std::less<>> DecodePreferences(const std::string& text) {
    std::map<std::string, PreferenceValue, std::less<>> entries;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return entries;
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_number_integer()) {
            const auto whole = value.get<long long>();
            if (whole >= INT32_MIN && whole <= INT32_MAX) entries.emplace(key, static_cast<int>(whole));
        } else if (value.is_number_float()) {
            entries.emplace(key, value.get<float>());
        } else if (value.is_string()) {
            entries.emplace(key, value.get<std::string>());
        }
    }
    return entries;
}

std::vector<PreferenceEntry> WebPreferenceStore::LoadAll() {
    auto text = Owned(StorageRead(kStorageKey));
    if (!text) throw PreferenceStoreError("the browser's storage cannot be read");
    const std::string stored = text.get();
    if (!stored.empty() && !nlohmann::json::parse(stored, nullptr, false).is_object()) {
        // As on the desktop, nothing stored is ever deleted: the damaged entry
        // moves aside and play starts fresh.
        char* asideKey = nullptr;
        auto error = Owned(StorageSetAside(kStorageKey, &asideKey));
        auto aside = Owned(asideKey);
        const std::string what = std::string("the browser's storage entry ") + kStorageKey + " is damaged";
        if (!error || *error.get() || !aside) throw PreferenceStoreError(what, PreferenceStoreError::Cause::Damaged);
        Log::Warning("Preferences: " + what + "; moved it to " + aside.get() + " and started afresh");
        stored_.clear();
        return {};
    }
    stored_ = DecodePreferences(stored);
    std::vector<PreferenceEntry> entries;
    for (const auto& [key, value] : stored_) entries.push_back({key, value});
    return entries;
}

void WebPreferenceStore::Commit(const PreferenceChanges& changes) {
    auto next = changes.DeletesAll() ? decltype(stored_)() : stored_;
    for (const auto& [key, value] : changes.Changes()) {
        if (value) next.insert_or_assign(key, *value);
        else next.erase(key);
    }
    auto error = Owned(StorageWrite(kStorageKey, EncodePreferences(next).c_str()));
    const std::string reason = error ? error.get() : "no answer";
    if (!reason.empty()) throw PreferenceStoreError("the browser refused to store preferences (" + reason + ")");
    stored_ = std::move(next);
}

} // namespace FrontEnds::Web
