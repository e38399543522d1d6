#pragma once
// Turns the bytes a terminal sends in raw mode into keys. Escape sequences of
// the arrow and function keys become named keys; an Escape byte with nothing
// after it in the same read is the Escape key itself; Alt plus a key arrives as
// Escape then the key, and reads as the key.
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct TerminalKey {
    enum class Kind { Character, Escape, Enter, Backspace, Up, Down, Left, Right, PageUp, PageDown, Interrupt, Other };
    Kind kind = Kind::Other;
    std::string text; // the character for Kind::Character (UTF-8)

    bool operator==(const TerminalKey&) const = default;
};

std::vector<TerminalKey> DecodeKeys(std::string_view bytes);

} // namespace Platform
