#include "Platform/Input/Input.h"

#include <algorithm>

namespace Platform {

void Input::QueuePointer(PointerAction action, Vector2 position) { queuedPointer_.push_back({action, position}); }

void Input::QueueKey(const std::string& key) { queuedKeys_.push_back(key); }

void Input::QueueScroll(float lines, float pages) {
    queuedScrollLines_ += lines;
    queuedScrollPages_ += pages;
}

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
    frameScrollLines_ = queuedScrollLines_;
    frameScrollPages_ = queuedScrollPages_;
    queuedScrollLines_ = queuedScrollPages_ = 0.0f;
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
    queuedScrollLines_ = queuedScrollPages_ = frameScrollLines_ = frameScrollPages_ = 0.0f;
    position_ = {};
    held_ = down_ = up_ = false;
    multiTouch_ = true;
}

} // namespace Platform
