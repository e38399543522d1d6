/*
 * Loads a male and a female name list into static vectors and draws random names and people from
 * them. Both loaders first clear the lists and the initialized flag, then fill the lists and set
 * the flag last. Requests check that flag before drawing; those without a given gender draw one
 * first, and every name comes from GetNameByGender. A later load replaces the earlier names rather
 * than adding to them.
 */
#include "Tessaro/Math/PersonFactory.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Resources/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Tessaro {

namespace {
const char* const kMaleFailed = " is Empty. Male name Initialization Failed.";
const char* const kFemaleFailed = " is Empty. Female name Initialization Failed.";

bool FileExists(const std::string& path) {
    // The error_code overload reports a failed lookup as false instead of throwing; a directory is
    // false too.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string ReadFileText(const std::string& path) {
    std::optional<std::string> bytes = Platform::ReadFileBytes(path);
    if (!bytes) throw std::runtime_error("cannot read " + path);
    return Platform::DecodeUtf8Text(*bytes);
}

// Lines end at "\r\n", "\n" or "\r"; the text after the last line end is a line
// only when it is not empty.
void AppendLines(const std::string& text, std::vector<std::string>& out) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(line);
            line.clear();
            // Skips the second half of "\r\n", which would otherwise add an empty name after each
            // line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) out.push_back(line);
}

// Every piece between line feeds counts, empty ones included.
void AppendPieces(const std::string& text, std::vector<std::string>& out) {
    // "A\r\nB\n" gives "A\r", "B" and "". An empty text still gives one empty piece, so a list
    // filled here is never empty.
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The flag drops together with the lists, so a load that throws midway leaves requests refused
// rather than served from half-filled lists.
void ClearAll(bool& initialized) {
    initialized = false;
    PersonFactory::MaleNames.clear();
    PersonFactory::FemaleNames.clear();
}
} // namespace

bool PersonFactory::Initialize(const std::string& femaleNamePath, const std::string& maleNamePath) {
    ClearAll(isInitialized);
    bool both = true;
    // The male file is read first although its path is the second parameter; if reading it throws,
    // the female file is not touched.
    if (FileExists(maleNamePath))
        AppendLines(ReadFileText(maleNamePath), MaleNames);
    else
        Platform::Log::Error(maleNamePath + kMaleFailed), both = false;
    if (FileExists(femaleNamePath))
        AppendLines(ReadFileText(femaleNamePath), FemaleNames);
    else
        Platform::Log::Error(femaleNamePath + kFemaleFailed), both = false;
    // Set even when a file was missing, so the other list stays usable; only the return value
    // tells that one is absent.
    isInitialized = true;
    return both;
}

bool PersonFactory::InitializeFromFolder(const std::filesystem::path& folder) {
    return Initialize((folder / "FemaleNames.txt").string(), (folder / "MaleNames.txt").string());
}

std::filesystem::path PersonFactory::ConfiguredNamesFolder() { return TESSARO_INSTALLED_NAMES_DIR; }

bool PersonFactory::InitializeWithResources(const std::string& femaleNamePath, const std::string& maleNamePath) {
    ClearAll(isInitialized);
    // Both resources are loaded before either list is filled, and a missing one does not stop the
    // other from being used.
    std::optional<std::string> female = Platform::Resources::LoadText(femaleNamePath);
    std::optional<std::string> male = Platform::Resources::LoadText(maleNamePath);
    if (male)
        AppendPieces(*male, MaleNames);
    else
        Platform::Log::Error(maleNamePath + kMaleFailed);
    if (female)
        AppendPieces(*female, FemaleNames);
    else
        Platform::Log::Error(femaleNamePath + kFemaleFailed);
    isInitialized = true;
    return male && female;
}

// True means the caller must return an empty optional without drawing.
bool PersonFactory::RefuseUninitialized() {
    if (isInitialized) return false;
    Platform::Log::Info("Not initialized. Initialization required.");
    return true;
}

Gender PersonFactory::GetRandomGender(int min, int max) {
    // Negative bounds are raised to 0, so the remainder below is never negative: -5 and 10 draw
    // from 0 to 9, five even and five odd.
    if (min < 0) min = 0;
    if (max < 0) max = 0;
    int drawn = Platform::Random::Range(min, max);
    return drawn % 2 == 0 ? Gender::Male : Gender::Female;
}

std::optional<Person> PersonFactory::GetRandomPerson(int min, int max) {
    if (RefuseUninitialized()) return std::nullopt;
    return GetPersonByGender(GetRandomGender(min, max));
}

std::optional<Person> PersonFactory::GetPersonByGender(Gender gender) {
    if (RefuseUninitialized()) return std::nullopt;
    Person person;
    person.SetGender(gender);
    // The optional holds a name here: the flag was checked above, and an empty list throws instead
    // of returning nothing.
    person.SetName(*GetNameByGender(gender));
    return person;
}

std::optional<std::string> PersonFactory::GetNameByGender(Gender gender) {
    if (RefuseUninitialized()) return std::nullopt;
    // Any value other than Male reads the female list.
    const std::vector<std::string>& names = gender == Gender::Male ? MaleNames : FemaleNames;
    // The shared generator draws ints: a list longer than that is read up to INT_MAX names.
    int count = names.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(names.size());
    // Thrown before the index draw, though GetRandomPerson and GetRandomName have already spent
    // their gender draw by then.
    if (count == 0) throw NoNamesError(std::string("no ") + (gender == Gender::Male ? "male" : "female") + " names are loaded");
    int index = Platform::Random::Range(0, count);
    return names[static_cast<size_t>(index)];
}

std::optional<std::string> PersonFactory::GetRandomName(int min, int max) {
    if (RefuseUninitialized()) return std::nullopt;
    return GetNameByGender(GetRandomGender(min, max));
}

} // namespace Tessaro
