/*
 * Turns a key code into text by testing three contiguous code ranges and then a switch; a key that
 * neither covers gives an empty string.
 */
#include "FrontEnds/Window/KeyNames.h"

namespace Platform {

std::string KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    // The offset from SDLK_F1 starts at 0, hence the + 1: SDLK_F7 is 6 past it and gives "F7".
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
    switch (key) {
    case SDLK_MINUS: return "-";
    case SDLK_EQUALS: return "=";
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_TAB: return "Tab";
    case SDLK_UP: return "UpArrow";
    case SDLK_DOWN: return "DownArrow";
    case SDLK_LEFT: return "LeftArrow";
    case SDLK_RIGHT: return "RightArrow";
    default: return {};
    }
}

} // namespace Platform
