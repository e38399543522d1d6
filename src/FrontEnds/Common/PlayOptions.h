#pragma once
// What the player asked the play command for, handed to whichever front-end runs it.
#include "Project/Game/GameSession.h"

#include <string>

enum class FrontEnd { Auto, Window, Terminal, Headless };

struct PlayOptions {
    FrontEnd frontEnd = FrontEnd::Auto;
    SessionOptions session;
    std::string script;
    std::string screenshot;
    int frames = -1;
    // The window's size in window units (--size WxH); 0 for the default.
    int windowWidth = 0;
    int windowHeight = 0;
};
