/*
 * Turns a browser key code into the engine's key name by trying rules in order: letters, digits,
 * keypad digits, function keys, then a small table for the rest. The first rule that matches
 * returns, and a code that matches none gives an empty string, which WebView::OnKey takes as a key
 * not to queue.
 */
#include "FrontEnds/Web/WebKeyNames.h"

#include <array>
#include <utility>

namespace FrontEnds::Web {

std::string KeyName(std::string_view code) {
    // Gives what follows the prefix, or an empty view when the code starts differently, so the
    // length tests below reject both a mismatch and a longer rest.
    auto after = [&](std::string_view prefix) -> std::string_view {
        return code.substr(0, prefix.size()) == prefix ? code.substr(prefix.size()) : std::string_view();
    };
    if (auto letter = after("Key"); letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') return std::string(letter);
    if (auto digit = after("Digit"); digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') return std::string(digit);
    // "Numpad7" gives "7", the same as "Digit7"; "NumpadEnter" leaves five characters, fails here
    // and is found in the table.
    if (auto digit = after("Numpad"); digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') return std::string(digit);
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        const std::string_view n = code.substr(1);
        if (n == "1" || n == "2" || n == "3" || n == "4" || n == "5" || n == "6" || n == "7" || n == "8" || n == "9" || n == "10" ||
            n == "11" || n == "12")
            return std::string(code);
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kNamed{{
        {"Minus", "-"},
        {"Equal", "="},
        {"Space", "Space"},
        {"Enter", "Return"},
        {"NumpadEnter", "Return"},
        {"Escape", "Escape"},
        {"Backspace", "Backspace"},
        {"Tab", "Tab"},
        {"ArrowUp", "UpArrow"},
        {"ArrowDown", "DownArrow"},
        {"ArrowLeft", "LeftArrow"},
        {"ArrowRight", "RightArrow"},
    }};
    for (const auto& [browser, engine] : kNamed)
        if (code == browser) return std::string(engine);
    return {};
}

} // namespace FrontEnds::Web
