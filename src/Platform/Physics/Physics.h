#pragma once
#include "Platform/Physics/Collider.h"

#include <limits>

namespace Platform {

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    float distance = 0.0f;
    Ref<Transform> transform() const { return collider ? Ref<Transform>(collider->GetTransform()) : Ref<Transform>(); }
};

class Physics {
public:
    // Every layer but the ignore-ray-cast layer.
    static constexpr unsigned DefaultRaycastLayers = ~(1u << GameObject::IgnoreRaycastLayer);

    // The nearest hit among enabled colliders on active objects of the loaded scene
    // whose layer is in the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        unsigned layerMask = DefaultRaycastLayers);
};

} // namespace Platform
