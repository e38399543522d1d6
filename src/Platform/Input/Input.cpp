#include "Platform/Input/Input.h"

#include <algorithm>

namespace Platform {

void Input::QueuePointer(PointerAction action, Vector2 position) { queuedPointer_.push_back({action, position}); }

void Input::QueueKey(const std::string& key) { queuedKeys_.push_back(key); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && down_; }
bool Input::GetMouseButton(int button) { return button == 0 && held_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && up_; }

bool Input::GetKeyDown(const std::string& key) {
    return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

void Input::BeginFrame() {
    framePointer_ = std::move(queuedPointer_);
    queuedPointer_.clear();
    frameKeys_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    down_ = false;
    up_ = false;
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
    position_ = {};
    held_ = down_ = up_ = false;
    multiTouch_ = true;
}

} // namespace Platform
