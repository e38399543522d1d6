#pragma once
// Colliders are what ray casts hit. Disabling one (SetEnabled(false)) takes it
// out of every ray cast until it is enabled again.
#include "Platform/Physics/Ray.h"
#include "Platform/Scene/GameObject.h"

#include <optional>

namespace Platform {

class Collider : public Component {
public:
    // Distance along the ray to the first hit of this collider, if any.
    virtual std::optional<float> Intersect(const Ray& ray) const = 0;
    // Centre of the collider in world space.
    virtual Vector3 WorldCenter() const = 0;
};

// A box in the object's local space, scaled, rotated and moved with it.
class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    Vector3 center = Vector3::Zero();
    Vector3 size = Vector3::One();

    std::optional<float> Intersect(const Ray& ray) const override;
    Vector3 WorldCenter() const override;
};

// A sphere; its radius grows with the largest axis of the object's world scale.
class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
public:
    Vector3 center = Vector3::Zero();
    float radius = 0.5f;

    std::optional<float> Intersect(const Ray& ray) const override;
    Vector3 WorldCenter() const override;
};

} // namespace Platform
