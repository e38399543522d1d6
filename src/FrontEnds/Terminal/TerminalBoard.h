#pragma once
// The board as the terminal shows it: each container a column of slots, rows
// that stand behind others drawn above them, lifted balls one line higher,
// balls in flight on the line above their row, blocked containers as closed
// cups whose balls stay unseen (as in the window). Each container carries the
// key that taps it under its base. Nothing is drawn outside the board's area;
// when the rows do not fit, the closed cups of the rows behind shrink to one
// line, and what still does not fit is cut at the back, so the front row with
// its keys always shows.
#include "Project/Game/ContainerKeys.h"
#include "FrontEnds/Terminal/TerminalScreen.h"
#include "Platform/Math/Vector2.h"
#include "Project/Game/BoardView.h"

#include <string>
#include <vector>

struct BoardKey {
    std::string key;
    Platform::Vector2 screenPoint; // where a tap on the container lands
};

struct BoardArea {
    int x = 0, y = 0, width = 0, height = 0;
};

struct BoardLook {
    // Each ball shows its colour's letter (symbols on, or a terminal without colour).
    bool letters = true;
};

// Draws `board` into the area and returns the containers' keys.
std::vector<BoardKey> DrawTerminalBoard(Platform::TerminalScreen& screen, BoardArea area,
                                        const std::vector<BoardContainerView>& board, const ContainerKeys& keys,
                                        BoardLook look = {});
