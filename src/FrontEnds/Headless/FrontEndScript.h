#pragma once
// A scripted demo in a drawing front-end: the script's commands run through the
// same ScriptRunner as headless play, and `frame` is called after every frame
// the script steps (to draw it and pace it). `frame` returning false stops the
// script there (the player closed the window or pressed the quit key).
#include "Project/Game/GameSession.h"

#include <functional>
#include <ostream>
#include <string>

struct ScriptOutcome {
    int status = 0;       // 0; 1 for an unreadable file, 2 for a bad line
    bool stopped = false; // the player ended it early
};

// `state` lines go to stateOutput (none: dropped); problems go to errors.
ScriptOutcome RunFrontEndScript(GameSession& session, const std::string& path, std::ostream* stateOutput, std::ostream& errors,
                                const std::function<bool()>& frame);
