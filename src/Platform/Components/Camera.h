#pragma once
// A perspective camera looking along its transform's +z. Screen points are in
// pixels with the origin at the bottom left; the aspect follows the screen.
#include "Platform/Math/Color.h"
#include "Platform/Math/Matrix4x4.h"
#include "Platform/Physics/Ray.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

class Camera final : public ComponentOf<Camera> {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);

    float Aspect() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const;

    // x, y in pixels; z is the distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // The first enabled camera on an active object of the loaded scene.
    static Ref<Camera> Main();
};

} // namespace Platform
