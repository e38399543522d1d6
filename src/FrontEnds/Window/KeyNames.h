#pragma once
// The engine's name for a key of the window's keyboard: letters upper case
// ("R"), digits ("7"), a few named keys ("Space", "Return", "Escape", "F1");
// empty for keys the game has no name for.
#include <SDL2/SDL_keycode.h>

#include <string>

namespace Platform {

std::string KeyName(SDL_Keycode key);

} // namespace Platform
