#pragma once
// Random people (a name and a gender) from a male and a female name list.
//
// The lists come from plain text files (Initialize) or from named text resources
// (InitializeWithResources), the female source first in both. Until a loader has
// finished every request is refused with an info line and makes no draw.
//
// Draws from the shared generator: GetRandomPerson and GetRandomName two (the
// gender, then the name index); GetPersonByGender and GetNameByGender one.
// Asking for a gender whose list is empty throws NoNamesError (a
// std::out_of_range), which the caller can catch; the loaders return false when
// a list is missing, so a program can tell before it asks.
//
// Shared by the whole program and not locked: load and draw from one thread.
#include "Tessaro/Math/Gender.h"
#include "Tessaro/Math/Person.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tessaro {

class NoNamesError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class PersonFactory {
public:
    static inline std::vector<std::string> MaleNames;
    static inline std::vector<std::string> FemaleNames;

    // One name per line: lines end at "\r\n", "\n" or "\r"; a final line end adds no
    // empty name; nothing is trimmed. A missing file logs an error and leaves that list
    // empty. A file that exists but cannot be read throws std::runtime_error.
    static bool Initialize(const std::string& femaleNamePath, const std::string& maleNamePath);
    // FemaleNames.txt and MaleNames.txt of a folder: the caller's, or
    // InstalledNamesFolder(), where the library's own lists are installed.
    static bool InitializeFromFolder(const std::filesystem::path& folder);
    // The installed package tells its users where it put them (TESSARO_NAMES_DIR,
    // set by the CMake targets and the pkg-config files, so a moved prefix still
    // works); else the folder the library was configured to install to.
    static std::filesystem::path InstalledNamesFolder() {
#ifdef TESSARO_NAMES_DIR
        // Given bare (no quotes survive every build tool's quoting), spelt out here.
#define TESSARO_SPELL_OUT(path) #path
#define TESSARO_SPELL_OUT_VALUE(path) TESSARO_SPELL_OUT(path)
        return TESSARO_SPELL_OUT_VALUE(TESSARO_NAMES_DIR);
#undef TESSARO_SPELL_OUT_VALUE
#undef TESSARO_SPELL_OUT
#else
        return ConfiguredNamesFolder();
#endif
    }
    static std::filesystem::path ConfiguredNamesFolder();

    // The whole text is split at every "\n" and every piece counts, so "\r" stays at
    // the end of a name and a text ending in "\n" gives an empty last name.
    static bool InitializeWithResources(const std::string& femaleNamePath, const std::string& maleNamePath);

    // The gender is an integer drawn from [max(min, 0), max(max, 0)): even is Male, odd Female.
    static std::optional<Person> GetRandomPerson(int min = 0, int max = 10);
    static std::optional<Person> GetPersonByGender(Gender gender);
    static std::optional<std::string> GetNameByGender(Gender gender);
    static std::optional<std::string> GetRandomName(int min = 0, int max = 10);

    static bool IsInitialized() { return isInitialized; }

private:
    static Gender GetRandomGender(int min, int max);
    static bool RefuseUninitialized();

    static inline bool isInitialized = false;
};

} // namespace Tessaro
