#pragma once
// The root of a user interface: everything below it is laid out in its canvas
// units and drawn over the screen, either directly (overlay) or on a plane in
// front of a camera. Its own rectangle always covers the whole screen; a
// CanvasScaler on the same object sets how many pixels a canvas unit takes.
//
// Canvases draw in order of sortingOrder (higher on top), overlay canvases above
// camera canvases; inside a canvas, later in the hierarchy draws on top. A canvas
// inside another canvas is part of the outer one.
#include "Platform/Components/Camera.h"
#include "Platform/Scene/GameObject.h"

#include <cstdint>
#include <optional>

namespace Platform {

struct CanvasPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

class Canvas final : public ComponentOf<Canvas> {
public:
    enum class RenderMode {
        ScreenSpaceOverlay, // world units are screen pixels: x right, y up, origin bottom left
        ScreenSpaceCamera,  // a plane planeDistance in front of worldCamera, filling its view
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Used by ScreenSpaceCamera; without a camera the canvas behaves as an overlay.
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;

    void Awake() override;
    void VisitReferences(ReferenceVisitor& v) override { v(worldCamera); }

    // Screen pixels per canvas unit, from the CanvasScaler on this object (1 without one).
    float ScaleFactor() const;
    // The screen's size in canvas units.
    Vector2 CanvasSize() const;
    // The camera screen points go through for this canvas; none for an overlay.
    Ref<Camera> EventCamera() const;
    bool IsOverlay() const { return !EventCamera(); }

    // Not inside another canvas.
    bool IsRootCanvas() const;
    // Where the canvas's own rectangle sits in the world for the current screen.
    CanvasPose RootPose() const;
    // Writes the layout of every element below this canvas into their Transforms.
    void UpdateLayout();
    // The same, only when something the layout depends on changed since the last
    // time: the hierarchy (GameObject::StructureVersion), the screen, the scale, the
    // camera. Setters on a RectTransform lay out their own part at once, and moves
    // made through Transforms are folded in lazily, so nothing else can change it.
    void UpdateLayoutIfChanged();

private:
    struct LayoutKey {
        uint64_t structure = 0;
        int width = 0, height = 0;
        Vector2 size;
        CanvasPose pose;
        bool operator==(const LayoutKey& other) const;
    };
    std::optional<LayoutKey> laidOutFor_;

public:

    // The outermost canvas on this transform's object or above it; none if there is none.
    static Ref<Canvas> OutermostAbove(const Transform& t);
};

} // namespace Platform
