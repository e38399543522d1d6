/*
 * Loads and saves all preferences as one JSON object held in a single local storage entry. LoadAll
 * reads the text, decodes it and keeps it in stored_; Commit applies its changes to that kept
 * text, writes the whole object back and updates stored_ only once the browser has accepted it.
 * The small JavaScript functions catch the browser's exceptions and return heap strings, which the
 * C++ side frees through Owned.
 */
#include "FrontEnds/Web/WebPreferenceStore.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/PreferenceStoreError.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace Platform;

namespace {

// The stored text ("" when there is none yet), or null when the storage cannot
// be reached. The caller frees the text.
EM_JS(char*, StorageRead, (const char* key), {
    try {
        // A missing entry becomes "" so that a null pointer is left to mean that the storage
        // itself threw.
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
        // Never empty, since the caller reads "" as success.
        return stackpopNewString(String((e && e.name) || e) || "refused");
    }
});

// Keeps a damaged entry's text under a new key ("" when done, else the reason).
EM_JS(char*, StorageSetAside, (const char* key, char** asideKey), {
    try {
        var name = UTF8ToString(key);
        // The time in the name keeps apart entries set aside at different moments; its colons and
        // dots become hyphens, so 03:04:05.678Z ends as 03-04-05-678Z.
        var aside = name + ".damaged-" + new Date().toISOString().replace(/[:.]/g, "-");
        // The copy is written before the original is removed: if the browser refuses it, for want
        // of room say, the damaged text is still under its own key.
        window.localStorage.setItem(aside, window.localStorage.getItem(name));
        window.localStorage.removeItem(name);
        // The pointer is a byte address and HEAPU32 counts in four-byte words, hence the shift. It
        // is written only after the move succeeded, so on failure the caller's pointer stays null.
        HEAPU32[asideKey >> 2] = stackpopNewString(aside);
        return stackpopNewString("");
    } catch (e) {
        return stackpopNewString(String((e && e.name) || e) || "refused");
    }
});

std::unique_ptr<char, decltype(&std::free)> Owned(char* text) { return {text, &std::free}; }

} // namespace

namespace FrontEnds::Web {

std::map<std::string, PreferenceValue, std::less<>> DecodePreferences(const std::string& text,
                                                                     std::vector<std::string>* ignored) {
    std::map<std::string, PreferenceValue, std::less<>> entries;
    // With exceptions off, unreadable text parses to a discarded value, which is not an object and
    // so gives an empty map.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return entries;
    for (const auto& [key, value] : parsed.items()) {
        // Wider than the game's integers: the nearest one it has.
        if (value.is_number_unsigned()) {
            // Tested before the signed case, because is_number_integer is also true for unsigned
            // values and the largest of them do not fit a long long. 3000000000 reads as
            // 2147483647.
            const auto whole = value.get<unsigned long long>();
            entries.emplace(key, whole > static_cast<unsigned long long>(INT32_MAX) ? INT32_MAX : static_cast<int>(whole));
        } else if (value.is_number_integer()) {
            entries.emplace(key, static_cast<int>(std::clamp<long long>(value.get<long long>(), INT32_MIN, INT32_MAX)));
        } else if (value.is_number_float()) {
            // Clamped while still a double, as converting a value beyond float's range is
            // undefined: 1e300 reads as FLT_MAX.
            entries.emplace(key, static_cast<float>(std::clamp(value.get<double>(), -double{FLT_MAX}, double{FLT_MAX})));
        } else if (value.is_string()) {
            entries.emplace(key, value.get<std::string>());
        } else if (ignored) {
            ignored->push_back(key);
        }
    }
    return entries;
}

std::vector<PreferenceEntry> WebPreferenceStore::LoadAll() {
    auto text = Owned(StorageRead(kStorageKey));
    if (!text) throw PreferenceStoreError("the browser's storage cannot be read");
    const std::string stored = text.get();
    // Valid JSON that is not an object, such as a list, counts as damaged too; an empty text is
    // just a first start.
    if (!stored.empty() && !nlohmann::json::parse(stored, nullptr, false).is_object()) {
        // As on the desktop, nothing stored is ever deleted: the damaged entry
        // moves aside and play starts fresh.
        char* asideKey = nullptr;
        auto error = Owned(StorageSetAside(kStorageKey, &asideKey));
        auto aside = Owned(asideKey);
        const std::string what = std::string("the browser's storage entry ") + kStorageKey + " is damaged";
        if (!error || *error.get() || !aside) throw PreferenceStoreError(what, PreferenceStoreError::Cause::Damaged);
        Log::Warning("Preferences: " + what + "; moved it to " + aside.get() + " and started afresh");
        stored_ = "{}";
        return {};
    }
    stored_ = stored.empty() ? "{}" : stored;
    std::vector<std::string> ignored;
    std::vector<PreferenceEntry> entries;
    for (auto& [key, value] : DecodePreferences(stored_, &ignored)) entries.push_back({key, std::move(value)});
    if (!ignored.empty()) {
        std::string keys;
        for (const std::string& key : ignored) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        Log::Warning(std::string("Preferences: ignored ") + keys + " in the browser's storage entry " + kStorageKey +
                     " (neither a number nor text); left in it as they are");
    }
    return entries;
}

void WebPreferenceStore::Commit(const PreferenceChanges& changes) {
    // Deleting everything starts from an empty object, and the changes in the same batch are then
    // applied on top of it.
    nlohmann::json next = changes.DeletesAll() ? nlohmann::json::object() : nlohmann::json::parse(stored_, nullptr, false);
    if (!next.is_object()) next = nlohmann::json::object();
    for (const auto& [key, value] : changes.Changes()) {
        // A change without a value removes its key. The key is captured under another name because
        // a structured binding cannot be captured directly before C++20.
        if (value) std::visit([&, &k = key](const auto& v) { next[k] = v; }, *value);
        else next.erase(key);
    }
    std::string text = next.dump();
    auto error = Owned(StorageWrite(kStorageKey, text.c_str()));
    // A null answer counts as a failure; only an empty string means the write was done.
    const std::string reason = error ? error.get() : "no answer";
    if (!reason.empty()) throw PreferenceStoreError("the browser refused to store preferences (" + reason + ")");
    // Reached only after a successful write, so after a refusal stored_ still holds the earlier
    // text.
    stored_ = std::move(text);
}

} // namespace FrontEnds::Web
