#pragma once
// The game on a terminal that cannot move its cursor (TERM=dumb): each picture
// is printed as plain lines under the one before. Only a picture that has held
// still for a moment is printed, so a ball's flight does not fill the scrollback
// with its every step, and a picture that did not change is not printed again.
#include "FrontEnds/Terminal/TerminalScreen.h"

#include <string>
#include <vector>

class PlainRedraw {
public:
    // Frames a picture must stay the same before it is printed.
    explicit PlainRedraw(int steadyFrames = 6) : steadyFrames_(steadyFrames) {}

    // The text to print for this frame; empty when there is nothing new to show.
    std::string Next(const Platform::TerminalScreen& frame);

private:
    int steadyFrames_;
    int steadyFor_ = 0;
    std::vector<std::string> candidate_, printed_;
    bool printedAny_ = false;
};
