#pragma once
// One frame of the terminal front-end, composed from the game as it stands:
// the top bar, the prompts under it, the board, the controls and a hint line,
// each on lines of its own so nothing writes over another; a result panel as a
// box over the board. A terminal too small for the game shows only a message
// saying what size it needs.
#include "Project/Game/ContainerKeys.h"
#include "FrontEnds/Terminal/TerminalBoard.h"
#include "FrontEnds/Terminal/TerminalScreen.h"
#include "FrontEnds/Terminal/UiTextView.h"

#include <string>
#include <vector>

inline constexpr int kMinTerminalWidth = 40, kMinTerminalHeight = 16;
inline constexpr char kQuitKey = 'q';
// Undo keeps its key wherever its button stands (the board, the lose and retry panels).
inline constexpr char kUndoKey = 'u';
// The hint keeps its key while its caption says it is thinking, and so does every key after it.
inline constexpr char kHintKey = 'h';

struct FrameKeys {
    std::vector<BoardKey> board;
    std::vector<Platform::UiButtonKey> buttons;
};

struct FrameLook {
    bool colour = true;
    bool unicode = true; // false: the frame's own words use ASCII only (the screen turns its lines into ASCII)
    std::string typed; // the first digits of a container's key, typed so far
};

FrameKeys ComposeTerminalFrame(Platform::TerminalScreen& screen, ContainerKeys& keys, const FrameLook& look = {});

// The "too small" message broken into lines that fit `width` x `height`.
std::vector<std::string> TooSmallMessage(int width, int height);
