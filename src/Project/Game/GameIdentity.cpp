#include "Project/Game/GameIdentity.h"

#include "Platform/Core/Application.h"

// The source tree's assets, for a program run from its build tree.
#ifndef STACKPOP_SOURCE_ASSETS_DIR
#define STACKPOP_SOURCE_ASSETS_DIR "assets"
#endif

void NameTheGame() {
    Platform::Application::SetName("stackpop");
    Platform::Application::SetAssetsFallback(STACKPOP_SOURCE_ASSETS_DIR);
}
