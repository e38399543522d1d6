#include "Commands.h"

#include <cstdio>

int RunNrbfCommand(int, char**) {
    std::fputs("stackpop: this command is not built yet\n", stderr);
    return 2;
}
