#pragma once
// The game drawn in a text terminal over one game session.
#include "FrontEnds/Common/PlayOptions.h"

int RunTerminalFrontEnd(const PlayOptions& options);
