#pragma once
// The shared GL renderer, as the window uses it, and the pointer routing.
#include "FrontEnds/Common/PointerRouter.h"
#include "FrontEnds/Graphics/Canvas2D.h"
#include "FrontEnds/Graphics/FontSet.h"
#include "FrontEnds/Graphics/HudRenderer.h"
#include "FrontEnds/Graphics/SceneEffects.h"
#include "FrontEnds/Graphics/SceneRenderer.h"
