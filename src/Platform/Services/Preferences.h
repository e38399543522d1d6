#pragma once
// The game's key-value preference store: progress and option switches.
//
// Reads come from an in-memory copy of the whole store; every write goes
// through to the backing store before the call returns. Until OpenFile is
// called the backing store is in memory only, so tests never touch the disk.
#include "Platform/Services/PreferenceEntry.h"
#include "Platform/Services/PreferenceStore.h"
#include "Platform/Services/PreferenceStoreError.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Preferences {
public:
    // A key stored with another kind reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, std::string defaultValue = "");

    // Writing a key replaces its value and its kind. A failed write throws
    // PreferenceStoreError and leaves the key as it was.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Every key with its value and kind, sorted by key.
    static std::vector<PreferenceEntry> All();

    // Switches to the SQLite store at path, creating it when missing. On
    // failure (PreferenceStoreError) the store in use stays as it was.
    static void OpenFile(const std::filesystem::path& path);
    // The game's own store file: Application::DataPath() / "prefs.sqlite".
    static std::filesystem::path DefaultFilePath();
    // Switches to a fresh, empty in-memory store.
    static void UseMemory();
    // Switches to any other store; its entries become the current ones.
    static void UseStore(std::unique_ptr<PreferenceStore> store);
};

} // namespace Platform
