#pragma once
// The board as the terminal shows it: each container a column of slots, rows
// that stand behind others drawn above them, lifted balls one line higher,
// balls in flight on the line above their row, blocked containers as closed
// cups whose balls stay unseen (as in the window). Each container carries the
// key that taps it. It draws from the game's BoardView.
#include "Platform/Math/Vector2.h"
#include "FrontEnds/Terminal/TerminalScreen.h"

#include <vector>

// The keys of the containers, by their place in the game's container order.
inline constexpr const char* kContainerKeys = "1234567890-=";

struct BoardKey {
    char key;
    Platform::Vector2 screenPoint; // where a tap on the container lands
};

// Draws into the area (x, y, width, height) and returns the containers' keys.
std::vector<BoardKey> DrawTerminalBoard(Platform::TerminalScreen& screen, int x, int y, int width, int height);
