// Every test program names itself as the game does, before any test runs, so
// paths resolve as they do for the program (the source tree's assets).
#include "Platform/Core/Application.h"

namespace {
[[maybe_unused]] const bool named = [] {
    Platform::Application::SetName("stackpop");
    Platform::Application::SetAssetsFallback(STACKPOP_SOURCE_ASSETS_DIR);
    return true;
}();
} // namespace
