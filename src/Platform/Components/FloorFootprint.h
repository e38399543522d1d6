#pragma once
// Marks an object whose mesh stands on the floor plate: a front-end frames the
// plate around the meshes of every active footprint, so the plate follows what
// stands on it as it is built, grows and shrinks. Without footprints no plate is
// drawn.
#include "Platform/Scene/GameObject.h"

namespace Platform {

class FloorFootprint final : public ComponentOf<FloorFootprint> {};

} // namespace Platform
