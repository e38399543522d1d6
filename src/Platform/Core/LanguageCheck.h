#pragma once
// Our headers use C++20 throughout. A program compiled for an older standard
// gets this one line and no page of errors after it: the missing include
// below stops the compiler at once. (CMake users never see it: the exported
// targets ask for C++20 themselves.)
#if __cplusplus < 202002L
#error "Tessaro and its engine layer need C++20: compile with -std=c++20"
#include "Tessaro needs C++20: compile with -std=c++20"
#endif
