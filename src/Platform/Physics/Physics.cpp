/*
 * Finds the nearest hit by testing each collider in turn and tightening the distance limit as hits
 * turn up. The hit argument is written only on success, so a false return leaves it untouched.
 */
#include "Platform/Physics/Physics.h"

#include "Platform/Scene/Engine.h"

namespace Platform {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    bool found = false;
    float best = maxDistance;
    for (auto& collider : Engine::FindObjectsOfType<Collider>()) {
        if (!collider->IsEnabled()) continue;
        int layer = collider->GetGameObject().Layer();
        // The range check comes first because shifting by a negative or too large count is
        // undefined.
        if (layer < 0 || layer > 31 || (layerMask & (1u << layer)) == 0) continue;
        auto d = collider->Intersect(ray);
        if (d && *d <= best) {
            // Ties keep the first in hierarchy order.
            if (found && *d == best) continue;
            best = *d;
            hit.collider = collider;
            hit.distance = *d;
            hit.point = ray.GetPoint(*d);
            found = true;
        }
    }
    return found;
}

} // namespace Platform
