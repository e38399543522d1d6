#pragma once
// The game's key-value preference store: progress and option switches.
//
// Reads come from an in-memory copy of the whole store; every change goes
// through to the backing store before the call returns. A change the store
// refuses (a full disk, a lost folder) still holds in memory: one warning line
// says what was not saved, and the next change (or SaveUnsaved) saves it along
// with its own.
// Until a file is opened the backing store is in memory only, so tests never
// touch the disk.
#include "Platform/Core/Result.h"
#include "Platform/Services/PreferenceChanges.h"
#include "Platform/Services/PreferenceEntry.h"
#include "Platform/Services/PreferenceStore.h"
#include "Platform/Services/PreferenceStoreError.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// How OpenFileOrRecover found the player's store.
enum class PreferenceOpening {
    Opened,     // the file was sound (or new) and is in use
    MovedAside, // the file was damaged: it was renamed aside and a fresh one is in use
    ReadCopy,   // the file could be read, not written (read-only, or another copy of the
                // game owns it): play goes on from what it holds, in memory
    InMemory,   // the file could not be used: play goes on with a store in memory
};

class Preferences {
public:
    // A value stored with another kind reads as what it says where it says a
    // number: an int read of a float is the float rounded toward zero, of text
    // holding a whole number that number, both clamped to the int range; a float
    // read of an int is that int. Anything else reads as the default, and one
    // warning (once per key) says which value could not be read.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, std::string defaultValue = "");

    // Writing a key replaces its value and its kind.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Several changes that reach the store together or not at all.
    static void Commit(const PreferenceChanges& changes);
    // True while some change is held in memory only, after the store refused it.
    static bool HasUnsavedChanges();
    // Tries again to save what the store refused, without a warning; fails with
    // what is still unsaved and why ("\"Level\", \"Money\" (disk full)").
    static Status SaveUnsaved();

    // Every key with its value and kind, sorted by key.
    static std::vector<PreferenceEntry> All();

    // Switches to the SQLite store at path, creating it when missing. On
    // failure (PreferenceStoreError) the store in use stays as it was.
    static void OpenFile(const std::filesystem::path& path);
    // Opens the player's store so that play can always start: a file that is
    // damaged is renamed aside with a time stamp (never deleted) and a fresh
    // one takes its place; a file that cannot be opened or written leaves play
    // on a store in memory, starting from what the file holds when it can be
    // read. Either way one warning line says what happened.
    static PreferenceOpening OpenFileOrRecover(const std::filesystem::path& path);
    // Plays on in memory from what the file at path holds, when it can be read
    // (a store in a folder that cannot be written); an empty store otherwise.
    // Says nothing; returns whether the file was read.
    static bool UseCopyOf(const std::filesystem::path& path);
    // The game's own store file: Application::DataPath() / "prefs.sqlite".
    static std::filesystem::path DefaultFilePath();
    // Switches to a fresh, empty in-memory store.
    static void UseMemory();
    // Switches to any other store; its entries become the current ones and
    // changes the previous store refused are dropped with it.
    static void UseStore(std::unique_ptr<PreferenceStore> store);
};

} // namespace Platform
