#pragma once
// Conversions between screen pixels (origin bottom left) and the rectangles of
// user-interface elements. `camera` is the camera the element's canvas is seen
// through: none (an empty or destroyed Ref) for an overlay canvas, whose world
// units are screen pixels.
#include "Platform/Components/Camera.h"
#include "Platform/Math/Vector2.h"

namespace Platform {

class RectTransform;

// The point of the element's plane under a screen point, in world space. False
// when the plane is seen edge-on or, through a camera, lies behind it.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Ref<Camera> camera,
                                        Vector3& worldOut);

// The same point in the element's own units (relative to its pivot). On failure
// localOut is (0, 0).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Ref<Camera> camera,
                                        Vector2& localOut);

// Whether the screen point lies inside the element's rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, Ref<Camera> camera);

// Screen pixels of a world point: through the camera, or the point's x and y without one.
Vector2 WorldToScreenPoint(Ref<Camera> camera, Vector3 world);

} // namespace Platform
