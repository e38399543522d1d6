#include "Platform/UI/RectTransform.h"

#include "Platform/UI/Canvas.h"
#include "Platform/UI/ScreenToCanvas.h"

namespace Platform {

namespace {

Ref<RectTransform> RectOf(const Transform& t) { return t.GetGameObject().GetComponent<RectTransform>(); }

// World matrix of any transform, with the layout standing in for the local
// position of every element on the way up.
Matrix4x4 LayoutWorldMatrix(const Transform& t) {
    if (Ref<RectTransform> rect = RectOf(t)) return rect->LocalToWorld();
    Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return t.ParentPtr() ? LayoutWorldMatrix(*t.ParentPtr()) * local : local;
}

} // namespace

void RectTransform::ApplyBelow(const Transform& t, const Rect& parent) {
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        const Transform& child = t.GetChild(i);
        if (Ref<RectTransform> rect = RectOf(child)) rect->ApplyWithin(parent);
        else ApplyBelow(child, Rect()); // laid out around a point, as ParentRect says
    }
}

Vector2 RectTransform::AnchoredPosition() const {
    if (!hasWritten_) return anchoredPosition_;
    Vector3 now = GetTransform().LocalPosition();
    return {anchoredPosition_.x + (now.x - written_.x), anchoredPosition_.y + (now.y - written_.y)};
}

void RectTransform::FoldTransformMoves() {
    anchoredPosition_ = AnchoredPosition();
    written_ = GetTransform().LocalPosition();
}

void RectTransform::SetAnchorMin(Vector2 anchorMin) { SetAnchors(anchorMin, anchorMax_); }

void RectTransform::SetAnchorMax(Vector2 anchorMax) { SetAnchors(anchorMin_, anchorMax); }

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    pivot_ = pivot;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // An explicit position replaces any move made through the Transform.
    anchoredPosition_ = position;
    hasWritten_ = false;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    sizeDelta_ = size;
    ApplyLayout();
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

const Canvas* RectTransform::RootCanvasHere() const {
    Ref<Canvas> canvas = GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas.Get() : nullptr;
}

bool RectTransform::IsCanvasRoot() const { return RootCanvasHere() != nullptr; }

Ref<Canvas> RectTransform::RootCanvas() const { return Canvas::OutermostAbove(GetTransform()); }

Ref<Camera> RectTransform::EventCamera() const {
    Ref<Canvas> canvas = RootCanvas();
    return canvas ? canvas->EventCamera() : Ref<Camera>();
}

Rect RectTransform::ParentRect() const {
    // An element whose parent has no rectangle of its own is laid out around the
    // parent's origin, as if the parent were a point.
    const Transform* parent = GetTransform().ParentPtr();
    Ref<RectTransform> rect = parent ? RectOf(*parent) : Ref<RectTransform>();
    return rect ? rect->GetRect() : Rect();
}

Vector2 RectTransform::Size() const {
    // A root canvas covers the screen whatever is above it: no need to ask up the tree.
    if (const Canvas* canvas = RootCanvasHere()) return canvas->CanvasSize();
    return OwnSizeWithin(ParentRect());
}

Rect RectTransform::GetRect() const {
    if (const Canvas* canvas = RootCanvasHere()) return CenteredOn(canvas->CanvasSize());
    return OwnRectWithin(ParentRect());
}

Rect RectTransform::CenteredOn(Vector2 size) { return {-0.5f * size.x, -0.5f * size.y, size.x, size.y}; }

Vector2 RectTransform::OwnSizeWithin(const Rect& parent) const {
    return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::OwnRectWithin(const Rect& parent) const {
    Vector2 size = OwnSizeWithin(parent);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LayoutLocalPosition() const { return LayoutLocalPositionWithin(ParentRect()); }

Vector3 RectTransform::LayoutLocalPositionWithin(const Rect& parent) const {
    Vector2 anchored = AnchoredPosition();
    // The anchor point: the point of the anchor area at the pivot's fractions.
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {parent.x + parent.width * ax + anchored.x, parent.y + parent.height * ay + anchored.y,
            GetTransform().LocalPosition().z};
}

Matrix4x4 RectTransform::LocalToWorld() const {
    Rect rect;
    return WorldAndRect(rect);
}

Matrix4x4 RectTransform::WorldAndRect(Rect& rect) const {
    if (const Canvas* canvas = RootCanvasHere()) {
        rect = CenteredOn(canvas->CanvasSize());
        CanvasPose pose = canvas->RootPose();
        return Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
    }
    // The parent's matrix and rectangle come up together, so each level above is
    // visited once rather than once for the matrix and again for every rectangle.
    const Transform& t = GetTransform();
    const Transform* parent = t.ParentPtr();
    Rect parentRect;
    Matrix4x4 parentWorld;
    if (parent) {
        if (Ref<RectTransform> above = RectOf(*parent)) parentWorld = above->WorldAndRect(parentRect);
        else parentWorld = LayoutWorldMatrix(*parent);
    }
    rect = OwnRectWithin(parentRect);
    Matrix4x4 local = Matrix4x4::TRS(LayoutLocalPositionWithin(parentRect), t.LocalRotation(), t.LocalScale());
    return parent ? parentWorld * local : local;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Rect r;
    Matrix4x4 m = WorldAndRect(r);
    return {m.MultiplyPoint({r.x, r.y, 0.0f}), m.MultiplyPoint({r.x, r.y + r.height, 0.0f}),
            m.MultiplyPoint({r.x + r.width, r.y + r.height, 0.0f}), m.MultiplyPoint({r.x + r.width, r.y, 0.0f})};
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    Ref<Camera> camera = EventCamera();
    std::array<Vector3, 4> world = WorldCorners();
    std::array<Vector2, 4> screen;
    for (size_t i = 0; i < 4; ++i) screen[i] = WorldToScreenPoint(camera, world[i]);
    return screen;
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) const {
    return WorldToScreenPoint(EventCamera(), LocalToWorld().MultiplyPoint({local.x, local.y, 0.0f}));
}

Rect RectTransform::ScreenRect() const {
    std::array<Vector2, 4> c = ScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = Mathf::Min(x0, p.x);
        x1 = Mathf::Max(x1, p.x);
        y0 = Mathf::Min(y0, p.y);
        y1 = Mathf::Max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::ApplyOwn(const Rect& parent, const Canvas* rootCanvas) {
    Transform& t = GetTransform();
    if (rootCanvas) {
        const Canvas& canvas = *rootCanvas;
        CanvasPose pose = canvas.RootPose();
        t.SetPosition(pose.position);
        t.SetRotation(pose.rotation);
        t.SetLocalScale(pose.scale);
        anchorMin_ = anchorMax_ = {0.0f, 0.0f};
        pivot_ = {0.5f, 0.5f};
        sizeDelta_ = canvas.CanvasSize();
        anchoredPosition_ = {pose.position.x, pose.position.y};
        hasWritten_ = false;
        return;
    }
    FoldTransformMoves();
    Vector3 local = LayoutLocalPositionWithin(parent);
    t.SetLocalPosition(local);
    written_ = local;
    hasWritten_ = true;
}

void RectTransform::ApplyLayout() { ApplyWithin(ParentRect()); }

void RectTransform::ApplyWithin(const Rect& parent) {
    // One walk down: each element's rectangle is worked out once and handed to
    // its children, instead of each child asking up the tree for it again.
    const Canvas* rootCanvas = RootCanvasHere();
    ApplyOwn(parent, rootCanvas);
    ApplyBelow(GetTransform(), rootCanvas ? CenteredOn(rootCanvas->CanvasSize()) : OwnRectWithin(parent));
}

} // namespace Platform
