#include "Platform/UI/ScreenToCanvas.h"

#include "Platform/UI/RectTransform.h"

#include <cmath>

namespace Platform {

namespace {

// The element's plane: its origin and the world vectors of one unit along its x and y.
struct Plane {
    Vector3 origin;
    Vector3 xAxis;
    Vector3 yAxis;
};

Plane PlaneOf(const RectTransform& rect) {
    Matrix4x4 m = rect.LocalToWorld();
    return {m.MultiplyPoint(Vector3::Zero()), m.MultiplyVector(Vector3::Right()), m.MultiplyVector(Vector3::Up())};
}

// Intersects the screen point's line of sight with the plane; gives the hit and
// the plane coordinates (u, v) of the hit.
bool Intersect(const Plane& plane, Vector2 screenPoint, const Camera* camera, Vector3& hit, Vector2& uv) {
    Vector3 normal = Vector3::Cross(plane.xAxis, plane.yAxis);
    float normalSq = normal.SqrMagnitude();
    // A plane squashed to a line (scale 0 on an axis) has no points to find.
    if (!(normalSq > 1e-24f) || !std::isfinite(normalSq)) return false;

    Vector3 origin, direction;
    if (camera) {
        Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
        origin = ray.origin;
        direction = ray.direction;
    } else {
        // Overlay: world x, y are pixels, so the line of sight runs along z.
        origin = {screenPoint.x, screenPoint.y, 0.0f};
        direction = Vector3::Forward();
    }
    float facing = Vector3::Dot(normal, direction);
    if (std::fabs(facing) <= 1e-6f * std::sqrt(normalSq)) return false;
    float distance = Vector3::Dot(plane.origin - origin, normal) / facing;
    // Through a camera only what lies in front of it can be pointed at; an overlay
    // has no eye, so its line of sight reaches either way.
    if (camera && distance < 0.0f) return false;
    hit = origin + direction * distance;

    // Solve hit - origin = u * xAxis + v * yAxis (least squares, exact on the plane).
    Vector3 d = hit - plane.origin;
    float xx = Vector3::Dot(plane.xAxis, plane.xAxis), xy = Vector3::Dot(plane.xAxis, plane.yAxis),
          yy = Vector3::Dot(plane.yAxis, plane.yAxis);
    float px = Vector3::Dot(plane.xAxis, d), py = Vector3::Dot(plane.yAxis, d);
    float det = xx * yy - xy * xy;
    if (!(std::fabs(det) > 0.0f)) return false;
    uv = {(yy * px - xy * py) / det, (xx * py - xy * px) / det};
    return std::isfinite(uv.x) && std::isfinite(uv.y);
}

} // namespace

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Ref<Camera> camera,
                                        Vector3& worldOut) {
    Vector2 uv;
    Vector3 hit;
    if (!Intersect(PlaneOf(rect), screenPoint, camera.Get(), hit, uv)) {
        worldOut = Vector3::Zero();
        return false;
    }
    worldOut = hit;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Ref<Camera> camera,
                                        Vector2& localOut) {
    Vector2 uv;
    Vector3 hit;
    if (!Intersect(PlaneOf(rect), screenPoint, camera.Get(), hit, uv)) {
        localOut = Vector2::Zero();
        return false;
    }
    localOut = uv;
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, Ref<Camera> camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

Vector2 WorldToScreenPoint(Ref<Camera> camera, Vector3 world) {
    if (const Camera* c = camera.Get()) {
        Vector3 screen = c->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    return {world.x, world.y};
}

} // namespace Platform
