// stackpop play: chooses a front-end and hands it the session options.
#include "Commands.h"
#include "FrontEnds.h"

#include "FrontEnds/Headless/HeadlessRunner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void Usage() {
    std::fputs("usage: stackpop play [--window|--terminal|--headless] [--levels PATH] [--data-dir DIR]\n"
               "                     [--dev] [--seed N] [--script FILE] [--screenshot FILE] [--frames N]\n",
               stderr);
}

bool ParseUnsigned(const char* text, unsigned long& out) {
    char* end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-') return false;
    out = v;
    return true;
}

} // namespace

int RunPlayCommand(int argc, char** argv) {
    PlayOptions play;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "stackpop play: %s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--window") play.frontEnd = FrontEnd::Window;
        else if (a == "--terminal") play.frontEnd = FrontEnd::Terminal;
        else if (a == "--headless") play.frontEnd = FrontEnd::Headless;
        else if (a == "--dev") play.session.development = true;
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
            if (!v || !ParseUnsigned(v, n) || n > 0xffffffffUL) {
                std::fputs("stackpop play: --seed needs a whole number\n", stderr);
                return 2;
            }
            play.session.seed = static_cast<uint32_t>(n);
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
            if (!v || !ParseUnsigned(v, n) || n > 10'000'000UL) {
                std::fputs("stackpop play: --frames needs a whole number\n", stderr);
                return 2;
            }
            play.frames = static_cast<int>(n);
        } else if (a == "--help" || a == "-h") {
            Usage();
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
        if (WindowFrontEndAvailable() && ((display && *display) || (wayland && *wayland))) play.frontEnd = FrontEnd::Window;
        else if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) play.frontEnd = FrontEnd::Terminal;
        else {
            std::fputs("stackpop: no display and no terminal; run headless with: stackpop play --headless --script FILE\n",
                       stderr);
            return 2;
        }
    }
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
