/*
 * Ray tests for boxes and spheres, giving a world-space distance, zero when the ray starts inside,
 * and nothing when the shape is missed or lies behind. The box carries the ray into local space,
 * while the sphere is tested in world space and needs a unit-length direction.
 */
#include "Platform/Physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Platform {

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    // Slab test in the box's local space; distances scale back to world units.
    const Transform& t = GetTransform();
    Matrix4x4 toLocal = t.WorldToLocalMatrix();
    // Subtracting the centre makes each pair of faces symmetric, at -h and +h.
    Vector3 o = toLocal.MultiplyPoint(ray.origin) - center;
    Vector3 d = toLocal.MultiplyVector(ray.direction);
    Vector3 half = size * 0.5f;
    float tMin = -INFINITY, tMax = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        float h = std::fabs(half[axis]);
        // A ray parallel to these faces never crosses them, so it can hit only if it starts
        // between them; dividing would be meaningless.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < -h || o[axis] > h) return std::nullopt;
            continue;
        }
        float t1 = (-h - o[axis]) / d[axis];
        float t2 = (h - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box only where all three intervals overlap. With h = 0.5, o = -3
        // and d = 1, this axis contributes 2.5 to 3.5.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    if (tMax < 0.0f) return std::nullopt;
    float tHit = tMin >= 0.0f ? tMin : 0.0f; // origin inside the box hits at once
    // The local direction is not unit length when scaled: measure in world space.
    Vector3 localHit = o + d * tHit + center;
    Vector3 worldHit = t.TransformPoint(localHit);
    return Vector3::Distance(ray.origin, worldHit);
}

Vector3 BoxCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
    Vector3 s = GetTransform().LossyScale();
    float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vector3 c = WorldCenter();
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    float cc = oc.SqrMagnitude() - r * r;
    // Quadratic with a leading coefficient of 1. Aimed at the centre from 5 away with r = 1: b =
    // -5, cc = 24, disc = 1, so t0 = 4.
    float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    float sq = std::sqrt(disc);
    float t0 = -b - sq, t1 = -b + sq;
    if (t1 < 0.0f) return std::nullopt;
    return t0 >= 0.0f ? t0 : 0.0f;
}

Vector3 SphereCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

} // namespace Platform
