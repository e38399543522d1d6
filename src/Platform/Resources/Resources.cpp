/*
 * Turns a resource name into a file under the assets' Resources folder and loads it as decoded
 * text. Names are vetted before any path is built, and a rejected name, a missing file and a
 * failed read all give an empty optional.
 */
#include "Platform/Resources/Resources.h"

#include "Platform/Core/Application.h"
#include "Platform/Resources/TextFile.h"

#include <system_error>

namespace Platform {

namespace {
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return false;
    std::filesystem::path relative(name);
    // The root test also catches a Windows form such as "C:name", which has a drive but is not
    // absolute.
    if (relative.is_absolute() || relative.has_root_path()) return false;
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> ExistingFile(const std::filesystem::path& candidate) {
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    return std::nullopt;
}

std::optional<std::string> ReadWhole(const std::optional<std::filesystem::path>& path) {
    if (!path) return std::nullopt;
    std::optional<std::string> bytes = ReadFileBytes(*path);
    if (!bytes) return std::nullopt;
    return DecodeUtf8Text(*bytes);
}
} // namespace

std::filesystem::path Resources::Root() { return Application::AssetsPath() / "Resources"; }

std::optional<std::filesystem::path> Resources::Find(std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    std::filesystem::path base = Root() / std::filesystem::path(name);
    // Order sets priority: for "level", level.txt wins over level.json, and the bare name is tried
    // last.
    for (const char* extension : {".txt", ".json"}) {
        std::filesystem::path candidate = base;
        // Appends rather than replacing an extension, so "level.1" becomes "level.1.txt".
        candidate += extension;
        if (auto found = ExistingFile(candidate)) return found;
    }
    return ExistingFile(base);
}

std::optional<std::filesystem::path> Resources::Find(std::string_view name, std::string_view extension) {
    if (!IsSafeName(name)) return std::nullopt;
    // Both "json" and ".json" are accepted, since the dot is added back below.
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    // An extension only ever changes the file name, never the folder.
    if (extension.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
    std::filesystem::path candidate = Root() / std::filesystem::path(name);
    // An empty extension looks for the name exactly as given, without trying others.
    if (!extension.empty()) {
        candidate += ".";
        candidate += std::filesystem::path(extension);
    }
    return ExistingFile(candidate);
}

std::optional<std::string> Resources::LoadText(std::string_view name) { return ReadWhole(Find(name)); }

std::optional<std::string> Resources::LoadText(std::string_view name, std::string_view extension) {
    return ReadWhole(Find(name, extension));
}

} // namespace Platform
