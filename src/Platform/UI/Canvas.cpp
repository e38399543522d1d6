/*
 * Works out the size and pose of a canvas from the screen, the scaler and an optional camera, and
 * lays out its rectangle when they change. Awake does the first layout; UpdateLayoutIfChanged
 * later compares a key of all inputs with the last one. ScaleFactor feeds both CanvasSize and
 * RootPose, so a scaler change shows up in that key.
 */
#include "Platform/UI/Canvas.h"

#include "Platform/Input/Screen.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UI.h"

#include <cmath>

namespace Platform {

void Canvas::Awake() {
    UI::Install();
    // Everything on a canvas is laid out from the canvas's rectangle.
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
    // Must follow the check above, since UpdateLayout does nothing without a RectTransform.
    UpdateLayout();
}

float Canvas::ScaleFactor() const {
    Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->IsEnabled() ? scaler->ResultingScaleFactor() : 1.0f;
}

// In canvas units, not pixels: a 1920 by 1080 screen at factor 2 gives 960 by 540.
Vector2 Canvas::CanvasSize() const {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

// An empty result sends RootPose down the overlay path, also when camera mode has no camera set.
Ref<Camera> Canvas::EventCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera && worldCamera ? worldCamera : Ref<Camera>();
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().ParentPtr(); t != nullptr; t = t->ParentPtr())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

CanvasPose Canvas::RootPose() const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const float s = ScaleFactor();
    if (Ref<Camera> camera = EventCamera()) {
        // The plane at planeDistance is scaled to fill the camera's view exactly, so
        // a canvas point lands on the same pixel as it would on an overlay.
        const Transform& ct = camera->GetTransform();
        float viewHeight = 2.0f * planeDistance * std::tan(camera->fieldOfView * Mathf::Deg2Rad * 0.5f);
        // World units per canvas unit. With distance 10, a 90 degree view, height 1000 and s = 2,
        // the view is 20 high and unit is 0.04; the canvas, 500 units high, fills it.
        float unit = viewHeight / height * s;
        return {ct.Position() + ct.Forward() * planeDistance, ct.Rotation(), {unit, unit, unit}};
    }
    return {{width * 0.5f, height * 0.5f, 0.0f}, Quaternion::Identity(), {s, s, s}};
}

void Canvas::UpdateLayout() {
    if (Ref<RectTransform> rect = GetComponent<RectTransform>()) rect->ApplyLayout();
}

// Compares exactly, without tolerance, so even a tiny camera movement causes a new layout.
bool Canvas::LayoutKey::operator==(const LayoutKey& o) const {
    auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return structure == o.structure && width == o.width && height == o.height && size.x == o.size.x && size.y == o.size.y &&
           same(pose.position, o.pose.position) && same(pose.scale, o.pose.scale) && pose.rotation.x == o.pose.rotation.x &&
           pose.rotation.y == o.pose.rotation.y && pose.rotation.z == o.pose.rotation.z && pose.rotation.w == o.pose.rotation.w;
}

void Canvas::UpdateLayoutIfChanged() {
    const LayoutKey now{GameObject::StructureVersion(), Screen::Width(), Screen::Height(), CanvasSize(), RootPose()};
    if (laidOutFor_ && *laidOutFor_ == now) return;
    UpdateLayout();
    // Laying out changes no structure, so the key still holds afterwards.
    laidOutFor_ = now;
}

// The search includes t itself and overwrites found on the way up, so the highest canvas wins; it
// is empty if there is none.
Ref<Canvas> Canvas::OutermostAbove(const Transform& t) {
    Ref<Canvas> found;
    for (const Transform* p = &t; p != nullptr; p = p->ParentPtr())
        if (Ref<Canvas> c = p->GetGameObject().GetComponent<Canvas>()) found = c;
    return found;
}

} // namespace Platform
