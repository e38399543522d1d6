#pragma once
// A line of the terminal's text view as a player reads it: "[k] " before each
// keyed span.
#include "FrontEnds/Terminal/UiTextView.h"

#include <string>

inline std::string Read(const Platform::UiLine& line) {
    std::string out;
    for (const Platform::UiSpan& s : line) out += (s.key ? std::string("[") + s.key + "] " : "") + s.text;
    return out;
}
