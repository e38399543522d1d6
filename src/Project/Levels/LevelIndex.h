#pragma once
// The index of a level set: one line a level, in playing order, with the
// figures the generator measured. The game reads it to know how many levels
// it ships, to label them on the map and to keep the levels it makes past the
// set from repeating one, without reading every level file. The file is
// `levels.index` beside the level files, tab-separated text:
//   file  number  fewest  budget  reachable  dead‰  forced  bits‰  greedy%  ahead%  label  form
// `form` is FormHash of the level's canonical form, in hexadecimal; `label` is
// "-" for none.
#include "Platform/Core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Levels {

inline constexpr const char* kLevelIndexFile = "levels.index";

struct LevelIndexEntry {
    std::string file;
    int number = 0;
    int fewestMoves = 0;
    int budget = 0;
    uint64_t reachable = 0;
    int deadPerMille = 0;
    int forcedMoves = 0;
    int difficulty = 0; // thousandths of a choice bit
    int greedyPercent = 0;
    int lookaheadPercent = 0;
    std::string label;
    uint64_t form = 0;
};

// 64-bit FNV-1a of a canonical form: equal forms, equal hashes, on every machine.
uint64_t FormHash(std::string_view canonicalForm);

std::string WriteLevelIndex(const std::vector<LevelIndexEntry>& entries);
Platform::Result<std::vector<LevelIndexEntry>> ParseLevelIndex(std::string_view text, const std::string& source);
// The index in `directory`, or a failure naming why there is none.
Platform::Result<std::vector<LevelIndexEntry>> LoadLevelIndex(const std::filesystem::path& directory);

// What keeps `index` from being the index of `files` (a set's files in playing
// order), in one line naming the first difference; empty when it lists exactly
// those files in that order. The game trusts an index without looking at the
// folder, so `levels check` is where a stale one is caught.
std::string IndexMismatch(const std::vector<LevelIndexEntry>& index, const std::vector<std::filesystem::path>& files);

} // namespace Levels
