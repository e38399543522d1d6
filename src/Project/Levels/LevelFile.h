#pragma once
// Reading and writing level files (JSON, one level a file) and level sets
// (a directory of .json files in name order, or a single file).
//
// A file that cannot be used yields exactly one error line naming the file and
// the field, e.g.  levels/07.json: containers[2].blockers[0]: no container named "Q"
// Nothing here throws or logs; callers decide what to do with the line.
#include "Project/Levels/LevelData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Levels {

// Bounds past which a file is refused: the game makes max(stack, matchCount)
// slots per container, so an absurd matchCount would make an absurd scene.
inline constexpr int kMaxMatchCount = 16;

struct LevelFileResult {
    std::optional<LevelData> level;
    std::string error;                 // set exactly when level is empty
    std::vector<std::string> warnings; // fields the loader does not know, ignored
};

struct LevelSetResult {
    std::vector<LevelData> levels;
    std::string error; // the first bad file's line; levels is then empty
    std::vector<std::string> warnings;
    bool Ok() const { return error.empty(); }
};

// `source` is how the file is named in error lines.
LevelFileResult ParseLevelText(std::string_view text, const std::string& source);
LevelFileResult LoadLevelFile(const std::filesystem::path& path);

// Every level of a set, or the first error. A directory contributes its own
// regular *.json files (not subdirectories), sorted by file name.
LevelSetResult LoadLevelSet(const std::filesystem::path& path);

// The files a set consists of, in playing order; error set when there are none.
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& path, std::string& error);

// The level as a level file, fields in a fixed order, one container a line.
// Defaults are written out too so that a designer sees every field.
std::string WriteLevelText(const LevelData& level);

} // namespace Levels
