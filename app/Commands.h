#pragma once
// Each sub-command of the stackpop program; argv[0] is the sub-command's own name.
int RunPlayCommand(int argc, char** argv);
int RunLevelsCommand(int argc, char** argv);
int RunNrbfCommand(int argc, char** argv);
