#pragma once
// Named resources shipped with the program, looked up by name under
// Application::AssetsPath() / "Resources".
//
// A name is a path relative to that folder, with '/' between folders and usually
// without extension ("MaleNames", "Debug/GUIDebugSettings"). Without an explicit
// extension the first existing regular file of these wins:
//     <name>.txt, <name>.json, <name>
// With an explicit extension (with or without its dot) only <name>.<extension> counts.
// Names that are empty, absolute, or climb out of the folder with ".." find nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Resources {
public:
    static std::filesystem::path Root();

    // The file behind a name, or nothing when no candidate exists.
    static std::optional<std::filesystem::path> Find(std::string_view name);
    static std::optional<std::filesystem::path> Find(std::string_view name, std::string_view extension);

    // The resource's whole text (UTF-8; a byte-order mark is dropped), or nothing
    // when it is missing or cannot be read.
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::string> LoadText(std::string_view name, std::string_view extension);
};

} // namespace Platform
