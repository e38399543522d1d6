#pragma once
#include "Platform/Core/LanguageCheck.h"
// Process-wide facts the program and the library ask of the platform: its name,
// where persistent data lives, whether we run in development mode, where assets are.
#include "Platform/Core/Result.h"

#include <filesystem>
#include <string>

namespace Platform {

class Application {
public:
    // Names the program, once, before anything asks for a path. The name picks
    // the folders and variables below: "mygame" reads $MYGAME_DATA_DIR and
    // $MYGAME_ASSETS_DIR, and keeps data in $XDG_DATA_HOME/mygame or
    // ~/.local/share/mygame. Until named, the program's own file name stands in.
    static void SetName(std::string name);
    static std::string Name();

    // The persistent data directory: SetDataPath, else $<NAME>_DATA_DIR, else
    // $XDG_DATA_HOME/<name> (an absolute XDG_DATA_HOME only, as the XDG rules say),
    // else ~/.local/share/<name>, else .<name> in the working directory. Empty
    // when none of these exists (no home, no working directory). Asking creates
    // nothing; writers make the folder when they first write.
    static std::filesystem::path DataPath();
    static void SetDataPath(std::filesystem::path path);
    // Whether files can be written in the data directory, creating it when
    // missing; fails with why not (there is none, it cannot be created, or it
    // refuses writes). The probe follows no link and leaves nothing behind.
    static Status DataPathWritable();
    // A file was just made in the data directory: the next DataPathWritable of that
    // same directory answers yes without making its own.
    static void NoteDataPathWritten();

    // Development mode (--dev): the equivalent of running inside the authoring
    // environment. Off by default.
    static bool IsDevelopment();
    static void SetDevelopment(bool on);

    // Root of the shipped data (resources, tunables): SetAssetsPath, else
    // $<NAME>_ASSETS_DIR, else the installed share/<name> beside the program's
    // bin/ folder, else the fallback (a program run from its build tree names
    // its source tree here), else "assets" in the working directory.
    static std::filesystem::path AssetsPath();
    static void SetAssetsPath(std::filesystem::path path);
    static void SetAssetsFallback(std::filesystem::path path);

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
