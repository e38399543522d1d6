// stackpop play: chooses a front-end and hands it the session options.
#include "Commands.h"
#include "FrontEnds.h"

#include "FrontEnds/Headless/HeadlessRunner.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// Turns the command line into a PlayOptions, settles which front-end runs, prepares the data path
// and the log, and hands over to that front-end, whose status becomes the result. Most options
// only fill the structure, but --date sets the clock at once and --help ends the run. Checks that
// depend on the front-end wait until it is settled, and the data path has to be set before the log
// is opened, because the log lies inside it.
void Usage(std::FILE* to = stderr) {
    std::fputs("usage: stackpop play [--window|--terminal|--headless] [options]\n"
               "Without a front-end named, a window when a display answers, else the terminal.\n"
               "  --window           play in a desktop window (fails when no display can be reached)\n"
               "  --terminal         play in this terminal, one key per tube and per button\n"
               "  --headless         no picture: commands from --script or standard input, state as JSON\n"
               "  --levels PATH      play these levels (a folder of .json files, or one file) instead of the shipped set\n"
               "  --data-dir DIR     keep progress, stackpop.log and analytics.jsonl in DIR\n"
               "  --dev              development mode: developer keys and the debug panel\n"
               "  --seed N           a fixed seed for everything random (a whole number)\n"
               "  --script FILE      run the commands in FILE (tap NAME, press X Y, button NAME, key K,\n"
               "                     wait SECONDS, frames N, state), then stop\n"
               "  --screenshot FILE  --window only: save the last frame as a PNG\n"
               "  --frames N         run N frames, then stop\n"
               "  --size WxH         --window only: the window's size, each side from 64 to 8192\n"
               "  --date YYYY-MM-DD  the day the game takes as today (the daily puzzle's date)\n"
               "  --verbose          info lines on standard error too, not only in stackpop.log\n",
               to);
}

// Gives the spelling of an earlier choice for the conflict message; Auto has no option of its own
// and falls to the empty text.
const char* FrontEndOption(FrontEnd f) {
    switch (f) {
    case FrontEnd::Window: return "--window";
    case FrontEnd::Terminal: return "--terminal";
    case FrontEnd::Headless: return "--headless";
    default: return "";
    }
}

// Leaves out untouched on failure. errno is cleared first because strtoul sets it on overflow but
// does not reset it on success. No digits at all leaves end at text, and "12x" stops at the x, so
// both fail. A leading minus is refused because strtoul would accept it and wrap the value round
// to a large one.
bool ParseUnsigned(const char* text, unsigned long& out) {
    char* end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-') return false;
    out = v;
    return true;
}

// "WxH" with both sides from 64 to 8192.
bool ParseSize(const char* text, int& width, int& height) {
    // Splits at the first x: "432x960" gives 432 and 960, while "432x960x2" leaves "960x2" for the
    // height, which ParseUnsigned refuses.
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    // Copied to get a terminator after the width; parsed in place, the number would end at the x
    // and be refused.
    const std::string w(text, x);
    unsigned long wv = 0, hv = 0;
    if (!ParseUnsigned(w.c_str(), wv) || !ParseUnsigned(x + 1, hv)) return false;
    if (wv < 64 || hv < 64 || wv > 8192 || hv > 8192) return false;
    // Assigned only after both sides have passed, so a refused size changes neither.
    width = static_cast<int>(wv);
    height = static_cast<int>(hv);
    return true;
}

} // namespace

int RunPlayCommand(int argc, char** argv) {
    PlayOptions play;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Returns the next argument and moves i onto it, so the loop does not read the value as an
        // option. When nothing follows, it prints the message and returns null, and the caller
        // only has to return.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "stackpop play: %s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        // Auto stands here for "not a front-end option" and sends the argument on to the other
        // branches.
        const FrontEnd chosen = a == "--window"     ? FrontEnd::Window
                                : a == "--terminal" ? FrontEnd::Terminal
                                : a == "--headless" ? FrontEnd::Headless
                                                    : FrontEnd::Auto;
        if (chosen != FrontEnd::Auto) {
            // Naming the same front-end twice is accepted; only two different ones conflict.
            if (play.frontEnd != FrontEnd::Auto && play.frontEnd != chosen) {
                std::fprintf(stderr, "stackpop play: %s and %s cannot be used together; choose one front-end\n",
                             FrontEndOption(play.frontEnd), a.c_str());
                return 2;
            }
            play.frontEnd = chosen;
        } else if (a == "--dev") play.session.development = true;
        else if (a == "--verbose") verbose = true;
        else if (a == "--levels") {
            const char* v = value("a path");
            if (!v) return 2;
            play.session.levelsPath = v;
        } else if (a == "--data-dir") {
            const char* v = value("a directory");
            if (!v) return 2;
            play.session.dataDir = std::filesystem::path(v);
        } else if (a == "--seed") {
            const char* v = value("a number");
            unsigned long n = 0;
            // The bound is the largest 32-bit value, so the cast below loses nothing: 4294967295
            // is accepted and 4294967296 is not.
            if (!v || !ParseUnsigned(v, n) || n > 0xffffffffUL) {
                std::fputs("stackpop play: --seed needs a whole number\n", stderr);
                return 2;
            }
            play.session.seed = static_cast<uint32_t>(n);
        } else if (a == "--date") {
            const char* v = value("a date");
            if (!v) return 2;
            const auto date = Platform::Clock::ParseDate(v);
            if (!date) {
                std::fputs("stackpop play: --date needs a date as YYYY-MM-DD\n", stderr);
                return 2;
            }
            Platform::Clock::SetToday(*date);
        } else if (a == "--script") {
            const char* v = value("a file");
            if (!v) return 2;
            play.script = v;
        } else if (a == "--screenshot") {
            const char* v = value("a file");
            if (!v) return 2;
            play.screenshot = v;
        } else if (a == "--frames") {
            const char* v = value("a number");
            unsigned long n = 0;
            // The upper bound also keeps the count well within an int for the cast below.
            if (!v || !ParseUnsigned(v, n) || n > 10'000'000UL) {
                std::fputs("stackpop play: --frames needs a whole number\n", stderr);
                return 2;
            }
            play.frames = static_cast<int>(n);
        } else if (a == "--size") {
            const char* v = value("a size");
            if (!v) return 2;
            if (!ParseSize(v, play.windowWidth, play.windowHeight)) {
                std::fputs("stackpop play: --size needs WIDTHxHEIGHT, each from 64 to 8192 (for example 432x960)\n", stderr);
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "stackpop play: unknown option \"%s\"\n", a.c_str());
            Usage();
            return 2;
        }
    }

    if (play.frontEnd == FrontEnd::Auto) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // A variable that is set but empty counts as no display. The terminal needs both standard
        // input and standard output to be one, so a pipe on either side leads to the message
        // below.
        if (WindowFrontEndAvailable() && ((display && *display) || (wayland && *wayland))) play.frontEnd = FrontEnd::Window;
        else if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) play.frontEnd = FrontEnd::Terminal;
        else {
            std::fputs("stackpop: no display and no terminal; run headless with: stackpop play --headless --script FILE\n",
                       stderr);
            return 2;
        }
    }
    // A width above 0 is the sign that --size was given. Tested only now, so that --size without
    // --window passes when the automatic choice falls on the window.
    if (play.windowWidth > 0 && play.frontEnd != FrontEnd::Window) {
        std::fputs("stackpop play: --size sets the window's size; it needs --window\n", stderr);
        return 2;
    }
    // Every line goes to the log file; the player's screen shows only what needs their attention.
    Platform::Log::SetVerbose(verbose);
    if (play.session.dataDir) Platform::Application::SetDataPath(*play.session.dataDir);
    // An unwritable data directory is the session's to report, once. Opening the log
    // is itself a write there, so the directory is probed only when that fails; and a
    // log made anew shows the directory takes new files, so the session need not
    // probe it either (each probe makes and removes a file).
    if (const std::filesystem::path data = Platform::Application::DataPath(); !data.empty()) {
        const std::filesystem::path log = data / "stackpop.log";
        std::error_code code;
        // Has to be asked before OpenFile, which may create the file. symlink_status does not
        // follow links, so a link with a missing target counts as already there.
        const bool logIsNew = !std::filesystem::exists(std::filesystem::symlink_status(log, code));
        const Platform::Status opened = Platform::Log::OpenFile(log);
        if (opened && logIsNew) Platform::Application::NoteDataPathWritten();
        else if (!opened && Platform::Application::DataPathWritable()) Platform::Log::Warning(opened.Error());
    }

    // Auto cannot arrive here, since it was replaced or the function returned above; the default
    // branch therefore means headless.
    switch (play.frontEnd) {
    case FrontEnd::Window: return RunWindowFrontEnd(play);
    case FrontEnd::Terminal: return RunTerminalFrontEnd(play);
    default:
        // Headless draws nothing: a screenshot asked for would silently never be written.
        if (!play.screenshot.empty()) {
            std::fputs("stackpop: --screenshot needs the window front-end (play --window)\n", stderr);
            return 2;
        }
        return RunHeadlessGame(play.session, play.script);
    }
}
