#pragma once
// The shared GL renderer, as the window uses it.
#include "Platform/Window/Canvas2D.h"
#include "Platform/Window/FontSet.h"
#include "Platform/Window/HudRenderer.h"
#include "Platform/Window/PointerRouter.h"
#include "Platform/Window/SceneEffects.h"
#include "Platform/Window/SceneRenderer.h"
