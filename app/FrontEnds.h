#pragma once
// The three front-ends over one game session.
#include "FrontEnds/Common/PlayOptions.h"
#include "FrontEnds/Terminal/TerminalFrontEnd.h"
#include "FrontEnds/Window/WindowFrontEnd.h"
