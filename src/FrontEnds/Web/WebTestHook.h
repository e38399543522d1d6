#pragma once
// The page's test hook, window.stackpop, filled once the first frame is drawn:
//   ready         a promise that settles then;
//   run(line)     runs one headless script command, "" or its error text;
//   state()       the headless `state` line as an object;
//   point(name)   {x, y} in CSS pixels of the page for a container or a HUD
//                 button (the names `tap` and `button` take), or null.
// Tests and tools drive the real page with it; the game never calls it.
#include "Project/Game/GameSession.h"

namespace FrontEnds::Web {

class WebView;

void InstallTestHook(GameSession& session, const WebView& view);

} // namespace FrontEnds::Web
