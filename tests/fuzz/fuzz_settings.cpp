// Any text as the game's settings (game.json) and as its sounds (sounds.json):
// a value, or one line; never a throw.
#include "Platform/Services/SoundSet.h"
#include "Project/Game/GameConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Platform::Result<GameConfig> config = ParseGameConfig(text, "game.json");
    if (!config && config.Error().rfind("game.json", 0) != 0) __builtin_trap();
    const Platform::Result<Platform::SoundSet> sounds = Platform::ParseSoundSet(text);
    if (!sounds && sounds.Error().empty()) __builtin_trap();
    return 0;
}
