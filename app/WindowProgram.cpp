// In the stackpop program the window front-end is another program, stackpop-window:
// the same commands with SDL, OpenGL and the audio and display libraries linked in.
// Keeping them out of this one spares every command that draws nothing (help,
// levels, headless and terminal play) the loading of several dozen shared libraries.
// play --window (or the automatic choice, with a display) hands the whole command
// line over to it unchanged, so it parses and decides everything again itself.
#include "Commands.h"
#include "FrontEnds/Window/WindowFrontEnd.h"

#include "Platform/Core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// Next to this program in the build tree, or where the installation puts it
// (relative to bin/, so an installed tree can move).
std::filesystem::path WindowProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path here = self.parent_path();
    for (const std::filesystem::path& candidate : {here / "stackpop-window", here / STACKPOP_WINDOW_PROGRAM_FROM_BIN}) {
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

} // namespace

bool WindowFrontEndAvailable() { return !WindowProgram().empty(); }

int RunWindowFrontEnd(const PlayOptions&) {
    const std::filesystem::path program = WindowProgram();
    if (program.empty()) {
        std::fputs("stackpop: the window front-end (stackpop-window) is not installed\n", stderr);
        return kExitFailure;
    }
    // The window program opens the log again; this one must not leave it open across the exec.
    Platform::Log::CloseFile();
    std::fflush(nullptr);
    execv(program.c_str(), ProcessArguments());
    std::fprintf(stderr, "stackpop: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return kExitFailure;
}
