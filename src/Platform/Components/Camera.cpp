/*
 * Turns the camera's pose, field of view and the screen size into matrices, and maps points
 * between world and pixels. The two point conversions undo each other by using the same focal
 * factor and aspect, and the ray is built on the screen-to-world one. No matrix is kept, so a
 * moved camera or resized screen shows in the next call.
 */
#include "Platform/Components/Camera.h"

#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"

namespace Platform {

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // Rigid inverse of the camera's pose; scale of the camera object is ignored.
    const Transform& t = GetTransform();
    Matrix4x4 pose = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
    return pose.Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // Left-handed view space (+z forward) to clip space with x, y in [-1, 1].
    float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float n = nearClipPlane, fa = farClipPlane;
    Matrix4x4 p;
    p.m[0][0] = f / Aspect();
    p.m[1][1] = f;
    // With the constant term below, and w taking view z, the divide puts the near plane at depth
    // -1 and the far plane at 1.
    p.m[2][2] = (fa + n) / (fa - n);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -2.0f * fa * n / (fa - n);
    p.m[3][3] = 0.0f;
    return p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint(world);
    float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Avoids a division by zero in the camera's own plane. The caller still gets the true view.z,
    // which is negative behind the camera, where x and y come out mirrored.
    float z = view.z == 0.0f ? 1e-6f : view.z;
    float ndcX = view.x * f / Aspect() / z;
    float ndcY = view.y * f / z;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    // At 800x600 and 60 degrees, pixel x 800 gives ndcX 1, so at depth 10 view x is 1.333 / 1.732
    // * 10, about 7.7.
    Vector3 view(ndcX * Aspect() / f * screen.z, ndcY / f * screen.z, screen.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 origin = GetTransform().Position();
    // Depth 0 would give the origin itself and leave the ray no direction.
    Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return Ray(origin, through - origin);
}

Ref<Camera> Camera::Main() {
    // Asked several times a frame: the list's room is kept rather than allocated each time.
    static std::vector<Ref<Camera>> cameras;
    Engine::FindObjectsOfType(cameras);
    for (auto& c : cameras)
        if (c->IsEnabled()) return c;
    return {};
}

} // namespace Platform
