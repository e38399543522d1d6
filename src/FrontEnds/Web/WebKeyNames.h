#pragma once
// The engine's key name ("R", "7", "F1", "Space", "UpArrow", ...) for a browser
// key event's `code` (the key's place on the keyboard, "KeyR", "Digit7"), or
// "" for a key the game has no name for.
#include <string>
#include <string_view>

namespace FrontEnds::Web {

std::string KeyName(std::string_view code);

} // namespace FrontEnds::Web
