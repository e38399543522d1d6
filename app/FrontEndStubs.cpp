// Until the window and terminal front-ends are built, say so plainly.
#include "FrontEnds.h"

#include <cstdio>

bool WindowFrontEndAvailable() { return false; }

int RunWindowFrontEnd(const PlayOptions&) {
    std::fputs("stackpop: the window front-end is not part of this build; use --headless\n", stderr);
    return 2;
}

int RunTerminalFrontEnd(const PlayOptions&) {
    std::fputs("stackpop: the terminal front-end is not part of this build; use --headless\n", stderr);
    return 2;
}
