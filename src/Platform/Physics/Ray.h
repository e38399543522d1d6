/*
 * Normalises the given direction so that distances are world units; a near-zero direction becomes
 * zero.
 */
#pragma once
#include "Platform/Math/Vector3.h"

namespace Platform {

struct Ray {
    Vector3 origin;
    Vector3 direction; // unit length

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Platform
