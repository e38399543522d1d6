#pragma once
// Pointer and keyboard input. Front-ends (window, terminal, headless script) queue
// raw events at any time; at the start of each frame the queued events become
// this frame's input: button edges, the pointer position and keys pressed.
// The user-interface event system reads the same frame's pointer events in order.
#include "Platform/Math/Vector2.h"

#include <string>
#include <vector>

namespace Platform {

enum class PointerAction { Down, Up, Move };

struct PointerInput {
    PointerAction action;
    Vector2 position; // pixels, origin at the bottom left
};

class Input {
public:
    // --- queued by front-ends ---
    static void QueuePointer(PointerAction action, Vector2 position);
    // Keys are named by their character ("R", "N", "M", "H") or by name ("Escape").
    static void QueueKey(const std::string& key);
    // A scroll wheel or the scroll keys: `lines` of the scrolled view's line step
    // and `pages` of its visible height. Positive moves the view back towards
    // the start of its content, as a wheel turned away from the player does.
    static void QueueScroll(float lines, float pages = 0.0f);
    // True for the names keys go by: "A" to "Z", "0" to "9", "F1" to "F12", "Space",
    // "Return", "Escape", "Backspace", "Tab" and the four arrows ("UpArrow", ...).
    static bool IsKeyName(const std::string& key);

    // --- read by game code during a frame ---
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition() { return position_; }
    static bool GetKeyDown(const std::string& key);
    // Any key at all this frame: lets a reader of many keys skip the idle frames.
    static bool AnyKeyDown() { return !frameKeys_.empty(); }
    // This frame's scrolling, summed over its events.
    static float ScrollLines() { return frameScrollLines_; }
    static float ScrollPages() { return frameScrollPages_; }
    static bool MultiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // This frame's pointer events in arrival order (for the event system).
    static const std::vector<PointerInput>& FramePointerEvents() { return framePointer_; }

    // Called by the frame loop.
    static void BeginFrame();
    static void Reset();

private:
    static inline std::vector<PointerInput> queuedPointer_;
    static inline std::vector<std::string> queuedKeys_;
    static inline std::vector<PointerInput> framePointer_;
    static inline std::vector<std::string> frameKeys_;
    static inline float queuedScrollLines_ = 0.0f;
    static inline float queuedScrollPages_ = 0.0f;
    static inline float frameScrollLines_ = 0.0f;
    static inline float frameScrollPages_ = 0.0f;
    static inline Vector2 position_;
    static inline bool held_ = false;
    static inline bool down_ = false;
    static inline bool up_ = false;
    static inline bool multiTouch_ = true;
};

} // namespace Platform
