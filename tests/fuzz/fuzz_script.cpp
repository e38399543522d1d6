// Any text as a play script, run against the game with the first level on the
// board: each line runs or fails with one line; nothing throws. Every input gets
// a fresh level and a few seconds of game time at most, so waits cannot stall it.
#include "FrontEnds/Headless/HeadlessRunner.h"
#include "Project/Game/GameSession.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kFramesPerInput = 240;

struct OutOfFrames {};

GameSession& Session() {
    static GameSession* session = [] {
        auto* s = new GameSession;
        SessionOptions options;
        options.memoryPreferences = true;
        options.analyticsFile = false;
        // Development mode: the R key resets the progress and reloads the level.
        options.development = true;
        options.dataDir = std::filesystem::temp_directory_path() / ("stackpop-fuzz-script-" + std::to_string(getpid()));
        if (!s->Start(options)) __builtin_trap();
        // The scene goes before the engine's own statics, which the start made.
        std::atexit([] { Session().Stop(); });
        return s;
    }();
    return *session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameSession& session = Session();
    ScriptRunner runner(session);
    int frames = 0;
    runner.SetFrameHook([&] {
        if (++frames > kFramesPerInput) throw OutOfFrames{};
    });
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    try {
        const int status = runner.Run(script, out, err);
        if (status != 0 && err.str().empty()) __builtin_trap();
    } catch (const OutOfFrames&) {
    }
    // The next input starts from the first level again.
    runner.SetFrameHook({});
    if (!runner.Execute("key R")) __builtin_trap();
    return 0;
}
