#pragma once
// Turns the frame's pointer input into events for user-interface elements.
//
// Each pointer event goes to the topmost drawn hit-target graphic under the
// pointer (see Canvas.h for what is on top):
//   - press: enter to the objects newly under the pointer, then pointer-down to
//     the first object from the hit up through its ancestors with a down handler
//     (failing that, the first with a click handler takes the press);
//   - move while pressed: exit/enter as the pointer crosses elements, then a drag
//     (with the movement since the last event) to the first object from the
//     pressed hit upwards with a drag handler;
//   - release: pointer-up to the object that took the press, a click to it when
//     the release lands over the same object, then exit to everything the pointer
//     was over, as a finger leaves a touch screen.
// Moves while nothing is pressed are not tracked: the pointer model is a touch.
#include "Platform/Input/Input.h"
#include "Platform/UI/PointerEventData.h"

#include <vector>

namespace Platform {

class EventSystem {
public:
    // Everything under the screen point that takes pointer hits, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost of them; an invalid result when there is none.
    static RaycastResult Raycast(Vector2 screenPoint);

    // Sends one pointer event. The frame loop sends each frame's events through here.
    static void ProcessPointer(const PointerInput& input);
    // This frame's pointer events, in order (the UI's early frame stage).
    static void ProcessFrame();

    // The pointer's record as the last event left it.
    static const PointerEventData& CurrentPointer();
    static bool IsPointerPressed();
    // Whether the pressed pointer is over a hit-target element right now.
    static bool IsPointerOverGameObject();

    // Forgets the pointer (a fresh engine or a test).
    static void Reset();
};

} // namespace Platform
