#pragma once
// Turns a window's mouse and touch events into the engine's one pointer, in the
// engine's screen pixels (origin bottom left, drawable pixels on high-DPI
// screens). Multi-touch is off: the first finger down is the pointer until it
// lifts and every other finger is ignored; the mouse events a system makes up
// from touches are dropped so a tap does not arrive twice. Moves between two
// presses or releases collapse into the last one.
#include "Platform/Input/Input.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

class PointerRouter {
public:
    // The window in its own units and its drawable in pixels (they differ on high-DPI screens).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // Window coordinates: origin top left, window units.
    void MouseButton(bool down, float x, float y, bool madeFromTouch);
    void MouseMove(float x, float y, bool madeFromTouch);
    // Touch coordinates: 0..1 across the window, origin top left.
    void Finger(PointerAction action, int64_t finger, float x, float y);

    // The events since the last call, oldest first.
    std::vector<PointerInput> Take();

    Vector2 FromWindow(float x, float y) const;
    Vector2 FromTouch(float x, float y) const;

private:
    void Add(PointerAction action, Vector2 position);

    float windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    std::optional<int64_t> finger_;
    bool mouseDown_ = false;
    std::vector<PointerInput> events_;
};

} // namespace Platform
