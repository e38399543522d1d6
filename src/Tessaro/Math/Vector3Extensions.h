#pragma once
// Helpers that act on a vector (the first argument).
#include "Platform/Math/Quaternion.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Transform.h"

namespace Tessaro {

class Vector3Extensions {
public:
    // Turns a direction from a transform's frame into world space, and back, by the
    // transform's world rotation only: no translation, no scale. An absent or
    // destroyed transform raises Platform::MissingReferenceError.
    static Platform::Vector3 LocalToWorld(Platform::Vector3 vector, const Platform::Ref<Platform::Transform>& transform);
    static Platform::Vector3 WorldToLocal(Platform::Vector3 vector, const Platform::Ref<Platform::Transform>& transform);
    // The same for a frame given by its world rotation.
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
