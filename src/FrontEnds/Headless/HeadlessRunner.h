#pragma once
// Drives the game scene from a command script, one command a line:
//   tap NAME      press and release on the container of that name; fails naming
//                 what is there instead when the press would not reach it (off
//                 the screen, under a panel or behind another container)
//   tap level:N   with the level map open: scroll level N's row into view, as
//                 a player would, and press it
//   drag X Y DX DY [FRAMES]  a finger pressed at X Y, moved by DX DY over FRAMES
//                 frames (10 unless given), then lifted: scrolls and flings lists
//   wheel LINES   turn the scroll wheel by LINES notches (positive: back towards
//                 the start of a list)
//   press X Y     press and release at a screen point: pixels from the bottom-left
//                 corner, y upwards, on the engine's screen (1080 x 1920 headless;
//                 the window's drawable size in the window front-end)
//   button NAME   press a HUD button by its name (see HudButtonCentre); after
//                 the hint button, frames go on until its answer shows, so a
//                 script reads the same answer however deep the board
//   key K         one key press ("R", "N", "M", "Escape", ...)
//   wait SECONDS | frames N   let time pass (60 frames a second)
//   state         print the game's state as one JSON line
// `#` starts a comment. A bad command stops the run with "script line N: ..." on
// the error stream and exit status 2; a script file that cannot be read (a
// folder, a read that fails part way), status 1.
#include "Project/Game/GameSession.h"

#include "Platform/Core/Result.h"
#include "Platform/Math/Vector3.h"

#include <istream>
#include <ostream>
#include <string>

class ScriptRunner {
public:
    explicit ScriptRunner(GameSession& session) : session_(session) {}

    // Runs one command line; a bad command fails with what is wrong with it.
    Platform::Status Execute(const std::string& line);
    // Runs every line; returns the exit status (0, or 2 on a bad command, after
    // "script line N: ..." on `err`). `state` prints to `out`.
    int Run(std::istream& script, std::ostream& out, std::ostream& err);
    // As above, printing `state` where SetOutput said (nowhere by default).
    int Run(std::istream& script, std::ostream& err);

    // Hooks for front-ends that draw: called after every frame the script runs.
    void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    void SetOutput(std::ostream* out) { out_ = out; }

private:
    void RunFrames(int frames);
    Platform::Status Press(float x, float y);
    Platform::Status TapMapEntry(const std::string& number);
    Platform::Status Drag(const std::string& args);

    GameSession& session_;
    std::ostream* out_ = nullptr;
    std::function<void()> frameHook_;
};

// Where `tap NAME` presses: the centre of the container's collider in screen
// pixels (z: its distance in front of the camera).
Platform::Result<Platform::Vector3> ContainerTapPoint(const std::string& name);

// The whole script file, or "PATH: cannot be read: why".
Platform::Result<std::string> ReadScriptFile(const std::string& path);

// The headless front-end: options, then the script from a file or standard input.
int RunHeadlessGame(const SessionOptions& options, const std::string& scriptPath);
