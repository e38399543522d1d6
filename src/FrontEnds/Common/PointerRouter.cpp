/*
 * Mouse and touch events are filtered so that one source holds the pointer at a time, converted to
 * engine pixels and queued until Take empties the queue. While a finger is held mouse events are
 * dropped, and while the button is held new fingers are refused. Positions are converted on
 * arrival, so SetSizes has to come before the events it applies to.
 */
#include "FrontEnds/Common/PointerRouter.h"

namespace Platform {

void PointerRouter::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    windowHeight_ = static_cast<float>(windowHeight > 0 ? windowHeight : 1);
    drawableWidth_ = static_cast<float>(drawableWidth > 0 ? drawableWidth : 1);
    drawableHeight_ = static_cast<float>(drawableHeight > 0 ? drawableHeight : 1);
}

Vector2 PointerRouter::FromWindow(float x, float y) const {
    // With a 400x300 window and an 800x600 drawable, (100, 50) becomes (200, 500).
    return {x * drawableWidth_ / windowWidth_, drawableHeight_ - y * drawableHeight_ / windowHeight_};
}

Vector2 PointerRouter::FromTouch(float x, float y) const { return {x * drawableWidth_, (1.0f - y) * drawableHeight_}; }

void PointerRouter::Add(PointerAction action, Vector2 position) {
    if (action == PointerAction::Move && !events_.empty() && events_.back().action == PointerAction::Move) {
        events_.back().position = position;
        return;
    }
    events_.push_back({action, position});
}

void PointerRouter::MouseButton(bool down, float x, float y, bool madeFromTouch) {
    if (madeFromTouch || finger_) return;
    if (down == mouseDown_) return; // a release whose press began outside the window
    mouseDown_ = down;
    Add(down ? PointerAction::Down : PointerAction::Up, FromWindow(x, y));
}

void PointerRouter::MouseMove(float x, float y, bool madeFromTouch) {
    if (madeFromTouch || finger_) return;
    Add(PointerAction::Move, FromWindow(x, y));
}

void PointerRouter::Finger(PointerAction action, int64_t finger, float x, float y) {
    if (action == PointerAction::Down) {
        if (finger_ || mouseDown_) return;
        finger_ = finger;
    } else if (finger_ != finger) {
        // With no finger held, the empty optional differs from every id, so stray moves and lifts
        // stop here too.
        return;
    }
    if (action == PointerAction::Up) finger_.reset();
    Add(action, FromTouch(x, y));
}

std::vector<PointerInput> PointerRouter::Take() {
    std::vector<PointerInput> out;
    out.swap(events_);
    return out;
}

} // namespace Platform
