// stackpop nrbf dump FILE: shows what a binary save file holds, as JSON.
#include "Commands.h"

#include "Tessaro/Persistence/Nrbf/NrbfDump.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace {
constexpr const char* kUsage = "usage: stackpop nrbf dump FILE\n";
} // namespace

int RunNrbfCommand(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3 || std::strcmp(argv[1], "dump") != 0) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // The dump reports any failure of its own (unreadable or malformed file) with one status.
    return Tessaro::DumpNrbfFile(argv[2], std::cout, std::cerr) == 0 ? 0 : kExitFailure;
}
