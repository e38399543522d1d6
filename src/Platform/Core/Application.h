#pragma once
// Process-wide facts the game and the library ask of the platform: where
// persistent data lives, whether we run in development mode, where assets are.
#include "Platform/Core/Result.h"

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
    // Whether files can be written in the data directory; fails with why not (it
    // cannot be created, or it refuses writes).
    static Status DataPathWritable();

    // Development mode (--dev): the equivalent of running inside the authoring
    // environment. Off by default.
    static bool IsDevelopment();
    static void SetDevelopment(bool on);

    // Root of the shipped data (levels, resources, tunables): SetAssetsPath,
    // else $STACKPOP_ASSETS_DIR, else the installed share/stackpop beside the
    // program's bin/ folder, else the source tree's assets/.
    static std::filesystem::path AssetsPath();
    static void SetAssetsPath(std::filesystem::path path);

    // Whether the player can quit from inside the program (a window can; a
    // browser page cannot), and the request to do so. A front-end that can sets
    // the flag and reads the request once a frame.
    static bool CanQuit() { return canQuit_; }
    static void SetCanQuit(bool can) { canQuit_ = can; }
    static void RequestQuit() { quitRequested_ = canQuit_; }
    static bool QuitRequested() { return quitRequested_; }
    static void ClearQuitRequest() { quitRequested_ = false; }
    // The window's close box: the program asks the player before it quits, as
    // for Escape; the game takes the ask once a frame.
    static void AskToQuit() { quitAsked_ = canQuit_; }
    static bool TakeQuitAsk() {
        const bool asked = quitAsked_;
        quitAsked_ = false;
        return asked;
    }

private:
    static inline bool canQuit_ = false;
    static inline bool quitRequested_ = false;
    static inline bool quitAsked_ = false;
};

} // namespace Platform
