#pragma once
// Helpers that act on a vector (the first argument).
#include "Platform/Math/Quaternion.h"
#include "Platform/Math/Vector3.h"

namespace Tessaro {

class Vector3Extensions {
public:
    // Turns a direction from a frame with the given world rotation into world space,
    // and back. Rotation only: no translation, no scale.
    static Platform::Vector3 LocalToWorld(Platform::Vector3 vector, Platform::Quaternion worldRotation);
    static Platform::Vector3 WorldToLocal(Platform::Vector3 vector, Platform::Quaternion worldRotation);

    // Scales each component by a random factor in [1 - jitter, 1 + jitter], so a zero
    // component stays zero. Always three draws from the shared generator: x, y, z.
    static Platform::Vector3 JitterVector(Platform::Vector3 vector, float xJit = 0.0f, float yJit = 0.0f,
                                          float zJit = 0.0f);

    // NaN components become 0; infinities are kept.
    static Platform::Vector3 GetNaNSafeVector3(Platform::Vector3 vector3);
};

} // namespace Tessaro
