#pragma once
// The rectangle of a user-interface element, laid out inside its parent's
// rectangle in canvas units:
//   - anchorMin / anchorMax: corners of the anchor area, as fractions of the
//     parent's rectangle (equal anchors pin the element to one point; 0 and 1
//     stretch it with the parent);
//   - sizeDelta: the element's size minus the anchor area's size;
//   - pivot: the point of the element, as a fraction of its own size, that it is
//     positioned and scaled and rotated about;
//   - anchoredPosition: the pivot's offset from the anchor point (the anchor area
//     point at the pivot's fractions).
//
// The element's Transform is kept in step: its local position is the pivot in the
// parent's units, so on an overlay canvas an element's world position is its pivot
// in screen pixels (origin bottom left). Rotation and scale stay the Transform's.
// Moving the Transform directly (a tween, SetPosition, re-parenting) moves the
// anchored position with it. The layout is written at the start of every frame and
// by every setter here; geometry queries work from the layout itself, so they are
// right even between those moments.
//
// The rectangle on the object of a canvas is driven by that canvas: it covers the
// whole screen.
#include "Platform/Components/Camera.h"
#include "Platform/Math/Rect.h"
#include "Platform/Scene/GameObject.h"

#include <array>

namespace Platform {

class Canvas;

class RectTransform final : public ComponentOf<RectTransform> {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    // Includes any move of the Transform made since the layout was last written.
    Vector2 AnchoredPosition() const;

    void SetAnchorMin(Vector2 anchorMin);
    void SetAnchorMax(Vector2 anchorMax);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);
    // Fills the parent exactly: anchors at its corners, no offset, no extra size.
    void StretchToParent();
    // Everything at once, laid out once (each setter above lays out again); the
    // position replaces any move made through the Transform, as SetAnchoredPosition.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);

    // Size in canvas units.
    Vector2 Size() const;
    // The rectangle in the element's own units, relative to its pivot.
    Rect GetRect() const;

    // This object carries a canvas that is not inside another canvas.
    bool IsCanvasRoot() const;
    // The outermost canvas above (or on) this element: the one that draws it.
    Ref<Canvas> RootCanvas() const;
    // The camera that the root canvas is seen through; none for an overlay canvas.
    Ref<Camera> EventCamera() const;

    // From the element's own units to world space, computed from the layout.
    Matrix4x4 LocalToWorld() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    // The same corners in screen pixels, as the root canvas's camera sees them.
    std::array<Vector2, 4> ScreenCorners() const;
    // Screen pixels of a point given in the element's own units.
    Vector2 LocalToScreenPoint(Vector2 local) const;
    // The smallest screen rectangle (pixels) that holds the four corners.
    Rect ScreenRect() const;

    // Writes the layout into this element's Transform and those of everything below.
    void ApplyLayout();

private:
    // Parent's size and lower-left corner in the parent's own units.
    Rect ParentRect() const;
    Vector3 LayoutLocalPosition() const;
    // The canvas on this object when it is a root canvas, whose rectangle is the
    // screen's whatever is above it; null otherwise.
    const Canvas* RootCanvasHere() const;
    // LocalToWorld, with this element's rectangle worked out on the way.
    Matrix4x4 WorldAndRect(Rect& rect) const;
    // Size and rectangle from this element's own fields and its parent's
    // rectangle (not a root canvas), so a pass down the tree works each rectangle
    // out once.
    Vector2 OwnSizeWithin(const Rect& parent) const;
    Rect OwnRectWithin(const Rect& parent) const;
    static Rect CenteredOn(Vector2 size);
    Vector3 LayoutLocalPositionWithin(const Rect& parent) const;
    // Takes moves made through the Transform into the anchored position.
    void FoldTransformMoves();
    void ApplyOwn(const Rect& parent, const Canvas* rootCanvas);
    void ApplyWithin(const Rect& parent);
    static void ApplyBelow(const Transform& t, const Rect& parent);

    Vector2 anchorMin_ = {0.5f, 0.5f};
    Vector2 anchorMax_ = {0.5f, 0.5f};
    Vector2 pivot_ = {0.5f, 0.5f};
    Vector2 anchoredPosition_ = {0.0f, 0.0f};
    Vector2 sizeDelta_ = {100.0f, 100.0f};
    // The local position last written to the Transform, to notice moves made there.
    Vector3 written_;
    bool hasWritten_ = false;
};

} // namespace Platform
