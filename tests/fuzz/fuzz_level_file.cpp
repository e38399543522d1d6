// Any text as a level file: a level, or one line naming the file; never a throw.
// A level that loads writes out as a level file that loads again.
#include "Project/Levels/LevelFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Levels::Warnings warnings;
    const Platform::Result<Levels::LevelData> level = Levels::ParseLevelText(text, "fuzz.json", &warnings);
    if (!level) {
        if (level.Error().rfind("fuzz.json", 0) != 0) __builtin_trap();
        return 0;
    }
    if (!Levels::ParseLevelText(Levels::WriteLevelText(*level), "again.json")) __builtin_trap();
    return 0;
}
