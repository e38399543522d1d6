// stackpop nrbf dump [--max-input MIB] [--max-output MIB] [--max-memory MIB] FILE: shows what a
// binary save file holds, as JSON.
#include "Commands.h"

#include "Tessaro/Persistence/Nrbf/NrbfDump.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: stackpop nrbf dump [--max-input MIB] [--max-output MIB] [--max-memory MIB] FILE\n"
    "  --max-input MIB   the largest file read (default 256)\n"
    "  --max-output MIB  the largest dump (default 16 plus 64 bytes for every byte of the file)\n"
    "  --max-memory MIB  all the memory the dump may hold: file, what it holds, the text (default 512)\n";

// A whole number of mebibytes, at least 1, that fits in memory sizes.
bool ParseMebibytes(std::string_view text, std::size_t& bytes) {
    std::size_t mebibytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mebibytes);
    if (error != std::errc() || end != text.data() + text.size() || mebibytes == 0) return false;
    if (mebibytes > (static_cast<std::size_t>(-1) >> 20)) return false;
    bytes = mebibytes << 20;
    return true;
}

} // namespace

int RunNrbfCommand(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 3 || std::strcmp(argv[1], "dump") != 0) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    Tessaro::Nrbf::DumpLimits limits;
    int at = 2;
    for (; at + 1 < argc; at += 2) {
        const std::string_view option = argv[at];
        std::size_t* limit = option == "--max-input"    ? &limits.maxInputBytes
                             : option == "--max-output" ? &limits.maxOutputBytes
                             : option == "--max-memory" ? &limits.maxMemoryBytes
                                                        : nullptr;
        if (limit == nullptr) break;
        if (!ParseMebibytes(argv[at + 1], *limit)) {
            std::fprintf(stderr, "nrbf dump: %s wants a whole number of MiB, not \"%s\"\n", argv[at], argv[at + 1]);
            return kExitUsage;
        }
    }
    if (at + 1 != argc) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // The dump reports any failure of its own (unreadable, malformed or refused file) with one status.
    return Tessaro::DumpNrbfFile(argv[at], std::cout, std::cerr, limits) == 0 ? 0 : kExitFailure;
}
