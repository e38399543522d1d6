#pragma once
// Process-wide facts the game and the library ask of the platform: where
// persistent data lives, whether we run in development mode, where assets are.
#include <filesystem>
#include <string>

namespace Platform {

class Application {
public:
    // The persistent data directory, created on first use. Chosen in this order:
    // SetDataPath (the --data-dir option), $STACKPOP_DATA_DIR, $XDG_DATA_HOME/stackpop,
    // ~/.local/share/stackpop.
    static std::filesystem::path DataPath();
    static void SetDataPath(std::filesystem::path path);
    // Why files cannot be written in the data directory (it cannot be created,
    // or it refuses writes), or empty when they can.
    static std::string DataPathProblem();

    // Development mode (--dev): the equivalent of running inside the authoring
    // environment. Off by default.
    static bool IsDevelopment();
    static void SetDevelopment(bool on);

    // Root of the shipped data (levels, resources, tunables): SetAssetsPath,
    // else $STACKPOP_ASSETS_DIR, else the installed share/stackpop beside the
    // program's bin/ folder, else the source tree's assets/.
    static std::filesystem::path AssetsPath();
    static void SetAssetsPath(std::filesystem::path path);
};

} // namespace Platform
