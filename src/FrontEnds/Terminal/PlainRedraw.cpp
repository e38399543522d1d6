#include "FrontEnds/Terminal/PlainRedraw.h"

std::string PlainRedraw::Next(const Platform::TerminalScreen& frame) {
    std::vector<std::string> lines = frame.PlainLines();
    if (lines != candidate_) {
        candidate_ = std::move(lines);
        steadyFor_ = 1;
    } else {
        ++steadyFor_;
    }
    if (steadyFor_ < steadyFrames_ || (printedAny_ && candidate_ == printed_)) return {};
    printed_ = candidate_;
    printedAny_ = true;
    // The keys arrive raw, so the terminal adds no carriage return of its own.
    std::string out = "\r\n";
    for (const std::string& line : printed_) out += line + "\r\n";
    return out;
}
