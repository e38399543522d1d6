/*
 * Collects raw input in queues and turns it into per-frame state. BeginFrame moves the queues into
 * the frame's lists and replays the pointer events to work out edges, position and held state. The
 * getters read only that result, so an event queued during a frame shows up after the next
 * BeginFrame. The held state and position carry over between frames; edges, keys and scrolling do
 * not.
 */
#include "Platform/Input/Input.h"

#include <algorithm>
#include <iterator>

namespace Platform {

void Input::QueuePointer(PointerAction action, Vector2 position) { queuedPointer_.push_back({action, position}); }

void Input::QueueKey(const std::string& key) { queuedKeys_.push_back(key); }

void Input::QueueScroll(float lines, float pages) {
    queuedScrollLines_ += lines;
    queuedScrollPages_ += pages;
}

bool Input::IsKeyName(const std::string& key) {
    if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int number = 0;
        for (size_t i = 1; i < key.size(); ++i) {
            if (key[i] < '0' || key[i] > '9') return false;
            number = number * 10 + (key[i] - '0');
        }
        // The leading zero test rejects "F0" and "F01"; the range test rejects "F13".
        return key[1] != '0' && number >= 1 && number <= 12;
    }
    static constexpr const char* kNamed[] = {"Space", "Return", "Escape", "Backspace", "Tab",
                                             "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
    return std::find(std::begin(kNamed), std::end(kNamed), key) != std::end(kNamed);
}

// Only button 0 is tracked, so other button numbers report false.
bool Input::GetMouseButtonDown(int button) { return button == 0 && down_; }
bool Input::GetMouseButton(int button) { return button == 0 && held_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && up_; }

bool Input::GetKeyDown(const std::string& key) {
    return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

void Input::BeginFrame() {
    framePointer_ = std::move(queuedPointer_);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly.
    queuedPointer_.clear();
    frameKeys_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    frameScrollLines_ = queuedScrollLines_;
    frameScrollPages_ = queuedScrollPages_;
    queuedScrollLines_ = queuedScrollPages_ = 0.0f;
    down_ = false;
    up_ = false;
    // A press and release within one frame leave down_ and up_ both true and held_ false, so quick
    // taps are not lost.
    for (const auto& e : framePointer_) {
        position_ = e.position;
        if (e.action == PointerAction::Down) {
            down_ = true;
            held_ = true;
        } else if (e.action == PointerAction::Up) {
            up_ = true;
            held_ = false;
        }
    }
}

void Input::Reset() {
    queuedPointer_.clear();
    queuedKeys_.clear();
    framePointer_.clear();
    frameKeys_.clear();
    queuedScrollLines_ = queuedScrollPages_ = frameScrollLines_ = frameScrollPages_ = 0.0f;
    position_ = {};
    held_ = down_ = up_ = false;
    multiTouch_ = true;
}

} // namespace Platform
