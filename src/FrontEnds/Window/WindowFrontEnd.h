#pragma once
// The desktop window over one game session.
#include "FrontEnds/Common/PlayOptions.h"

// False without a display, or when SDL cannot open its video driver on it.
bool WindowFrontEndAvailable();
int RunWindowFrontEnd(const PlayOptions& options);
