#pragma once
// Each sub-command of the stackpop program; argv[0] is the sub-command's own name.
int RunPlayCommand(int argc, char** argv);
int RunLevelsCommand(int argc, char** argv);
int RunNrbfCommand(int argc, char** argv);

// The process's whole command line, as main received it (null-terminated).
char** ProcessArguments();

// Exit statuses, the same in every command: 0 done, 1 the work failed (a file
// that cannot be read or written, a level that does not load, a device that
// does not open), 2 the command line is wrong (unknown or conflicting options,
// a missing or malformed value).
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// True when any argument after the command's name asks for help.
bool WantsHelp(int argc, char** argv);
