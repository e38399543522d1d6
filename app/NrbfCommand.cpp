// stackpop nrbf dump FILE: shows what a binary save file holds, as JSON.
#include "Commands.h"

#include "Tessaro/Persistence/Nrbf/NrbfDump.h"

#include <cstdio>
#include <cstring>
#include <iostream>

int RunNrbfCommand(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "dump") != 0) {
        std::fputs("usage: stackpop nrbf dump FILE\n", stderr);
        return 2;
    }
    return Tessaro::DumpNrbfFile(argv[2], std::cout, std::cerr);
}
