#include "FrontEnds/Web/WebPreferenceStore.h"

#include "Platform/Core/Compat.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/PreferenceStoreError.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Platform;

namespace {

// Every entry of ours as a JSON object {key: stored text}, or "" when the
// storage cannot be reached. The caller frees the text.
EM_JS(char*, StorageReadAll, (const char* prefix), {
    var p = UTF8ToString(prefix);
    try {
        var storage = window.localStorage;
        var all = {};
        for (var i = 0; i < storage.length; i++) {
            var key = storage.key(i);
            if (key !== null && key.indexOf(p) === 0) all[key.substring(p.length)] = storage.getItem(key);
        }
        return stackpopNewString(JSON.stringify(all));
    } catch (e) {
        return stackpopNewString("");
    }
});

// "" when done, else the browser's reason.
EM_JS(char*, StorageWrite, (const char* key, const char* text), {
    try {
        if (text) window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        else window.localStorage.removeItem(UTF8ToString(key));
        return stackpopNewString("");
    } catch (e) {
        return stackpopNewString(String(e && e.name ? e.name : e) || "refused");
    }
});

EM_JS(char*, StorageRemoveAll, (const char* prefix), {
    var p = UTF8ToString(prefix);
    try {
        var storage = window.localStorage;
        var ours = [];
        for (var i = 0; i < storage.length; i++) {
            var key = storage.key(i);
            if (key !== null && key.indexOf(p) === 0) ours.push(key);
        }
        ours.forEach(function(key) { storage.removeItem(key); });
        return stackpopNewString("");
    } catch (e) {
        return stackpopNewString(String(e && e.name ? e.name : e) || "refused");
    }
});

std::string Take(char* text) {
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned ? std::string(owned.get()) : std::string();
}

} // namespace

namespace FrontEnds::Web {

std::string EncodePreference(const PreferenceValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "int:" + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f)); // nine digits read back as the same float
        return std::string("float:") + text;
    }
    return "string:" + std::get<std::string>(value);
}

std::optional<PreferenceValue> DecodePreference(const std::string& text) {
    auto body = [&](std::string_view kind) -> std::optional<std::string> {
        if (text.compare(0, kind.size(), kind) != 0) return std::nullopt;
        return text.substr(kind.size());
    };
    if (auto s = body("string:")) return PreferenceValue(*s);
    if (auto s = body("int:")) {
        if (s->empty() || s->size() > 11) return std::nullopt;
        char* end = nullptr;
        const long long v = std::strtoll(s->c_str(), &end, 10);
        if (end != s->c_str() + s->size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return PreferenceValue(static_cast<int>(v));
    }
    if (auto s = body("float:")) {
        float f = 0.0f;
        if (!ParseWholeFloat(*s, f)) return std::nullopt;
        return PreferenceValue(f);
    }
    return std::nullopt;
}

std::vector<PreferenceEntry> WebPreferenceStore::LoadAll() {
    const std::string all = Take(StorageReadAll(kStoragePrefix));
    if (all.empty()) throw PreferenceStoreError("the browser's storage cannot be read");
    std::vector<PreferenceEntry> entries;
    const nlohmann::json parsed = nlohmann::json::parse(all, nullptr, false);
    if (!parsed.is_object()) throw PreferenceStoreError("the browser's storage cannot be read");
    for (const auto& [key, text] : parsed.items()) {
        if (!text.is_string()) continue;
        // An entry some other code left under our prefix is not a preference: skip it.
        if (auto value = DecodePreference(text.get<std::string>())) entries.push_back({key, *value});
    }
    return entries;
}

void WebPreferenceStore::Refused(const std::string& what) {
    if (warned_) return;
    warned_ = true;
    Log::Warning("the browser refused to store preferences (" + what + "); play goes on, and progress is kept only until the page closes");
}

void WebPreferenceStore::Write(const std::string& key, const PreferenceValue& value) {
    const std::string error = Take(StorageWrite((kStoragePrefix + key).c_str(), EncodePreference(value).c_str()));
    if (!error.empty()) Refused(error);
}

void WebPreferenceStore::Delete(const std::string& key) {
    const std::string error = Take(StorageWrite((kStoragePrefix + key).c_str(), nullptr));
    if (!error.empty()) Refused(error);
}

void WebPreferenceStore::DeleteAll() {
    const std::string error = Take(StorageRemoveAll(kStoragePrefix));
    if (!error.empty()) Refused(error);
}

} // namespace FrontEnds::Web
