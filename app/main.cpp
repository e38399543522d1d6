// stackpop: the game and its tools behind one program.
#include "Commands.h"

#include "Project/Game/GameIdentity.h"

#include <cstdio>
#include <cstring>

namespace {
// Set once, as the first act of main, and null before that. RunWindowFrontEnd passes it to execv,
// which needs the null-terminated array that argv already is.
char** g_arguments = nullptr;

void PrintUsage(std::FILE* to) {
    std::fputs("usage: stackpop [play [--window|--terminal|--headless] [options]]\n"
               "       stackpop levels check|solve|generate|show ...\n"
               "       stackpop nrbf dump FILE\n"
               "       stackpop --version\n"
               "Every command takes --help.\n",
               to);
}
} // namespace

char** ProcessArguments() { return g_arguments; }

// The scan begins at 1 because slot 0 holds the program or command name.
bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

int main(int argc, char** argv) {
    g_arguments = argv;
    NameTheGame();
    if (argc < 2) return RunPlayCommand(1, argv);
    const char* command = argv[1];
    // Dropping the program name puts the command in slot 0: "stackpop play --window" arrives with
    // argc 3 and is passed on with argc 2, as "play --window".
    if (std::strcmp(command, "play") == 0) return RunPlayCommand(argc - 1, argv + 1);
    if (std::strcmp(command, "levels") == 0) return RunLevelsCommand(argc - 1, argv + 1);
    if (std::strcmp(command, "nrbf") == 0) return RunNrbfCommand(argc - 1, argv + 1);
    // This and the help test must stay ahead of the leading-dash test, which would otherwise hand
    // both options to play.
    if (std::strcmp(command, "--version") == 0) {
        std::puts("stackpop " STACKPOP_VERSION);
        return 0;
    }
    if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    // Options without a sub-command belong to play.
    if (command[0] == '-') return RunPlayCommand(argc, argv);
    std::fprintf(stderr, "stackpop: unknown command \"%s\"\n", command);
    PrintUsage(stderr);
    return kExitUsage;
}
