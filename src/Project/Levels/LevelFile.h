#pragma once
// Reading and writing level files (JSON, one level a file) and level sets
// (a directory of .json files in name order, or a single file).
//
// A file that cannot be used yields a failed result with exactly one line naming
// the file and the field, e.g.
//   levels/07.json: containers[2].blockers[0]: no container named "Q"
// Nothing here throws or logs; callers decide what to do with the line.
//
// Fields the loader does not know are ignored with a warning line, appended to
// `warnings` when it is given, whether or not the load succeeds.
#include "Project/Levels/LevelData.h"

#include "Platform/Core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Levels {

// Bounds past which a file is refused: the game makes max(stack, matchCount)
// slots per container, so an absurd matchCount would make an absurd scene.
inline constexpr int kMaxMatchCount = 16;

using Warnings = std::vector<std::string>;

// `source` is how the file is named in error and warning lines.
Platform::Result<LevelData> ParseLevelText(std::string_view text, const std::string& source,
                                           Warnings* warnings = nullptr);
Platform::Result<LevelData> LoadLevelFile(const std::filesystem::path& path, Warnings* warnings = nullptr);

// Every level of a set, or the first bad file's line. A directory contributes its
// own regular *.json files (not subdirectories), sorted by file name.
Platform::Result<std::vector<LevelData>> LoadLevelSet(const std::filesystem::path& path,
                                                      Warnings* warnings = nullptr);

// The files a set consists of, in playing order; a failure when there are none.
Platform::Result<std::vector<std::filesystem::path>> ListLevelFiles(const std::filesystem::path& path);

// The level as a level file, fields in a fixed order, one container a line.
// Defaults are written out too so that a designer sees every field.
std::string WriteLevelText(const LevelData& level);

} // namespace Levels
