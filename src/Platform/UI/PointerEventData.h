#pragma once
// What the event system knows about the pointer at the moment it sends an event.
// One record lives per pointer and is handed to every handler by reference, so a
// handler sees the press that led to a drag or a release.
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

class Graphic;

// The topmost hit-target graphic under a screen point, and its object.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;

    // Pixels, origin at the bottom left of the screen.
    Vector2 position;
    // Movement since the previous event of this pointer (for a drag: since the last drag).
    Vector2 delta;
    // Where the current (or last) press began.
    Vector2 pressPosition;

    bool eligibleForClick = false;
    bool dragging = false;

    // The deepest object the pointer is over while it is pressed.
    Ref<GameObject> pointerEnter;
    // The object that took the press (it gets the release and, over it, the click).
    Ref<GameObject> pointerPress;
    // The object the press actually hit, which may be a child of pointerPress.
    Ref<GameObject> rawPointerPress;
    // The object that receives drags of this press.
    Ref<GameObject> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

} // namespace Platform
