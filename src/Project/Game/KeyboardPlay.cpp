#include "Project/Game/KeyboardPlay.h"

#include "Project/Game/QuitQuestion.h"
#include "Project/Scripts/Managers/GM.h"

#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"

#include <algorithm>
#include <cstring>

using namespace Platform;

namespace {

void Press(Vector2 point) {
    Input::QueuePointer(PointerAction::Down, point);
    Input::QueuePointer(PointerAction::Up, point);
}

bool IsDigit(std::string_view key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

// Badges scale with the screen's shorter side, as the HUD does.
float BadgeSize() { return static_cast<float>(std::min(Screen::Width(), Screen::Height())) * 0.055f; }

} // namespace

// Under a panel only its buttons take keys: a press where a tube stands would
// land on whatever of the panel covers it.
bool KeyboardPlay::BoardInReach() {
    const GM* gm = Engine::FindObjectOfType<GM>().Get();
    return gm && !gm->IsRoundOver() && !QuitQuestion::Shown();
}

void KeyboardPlay::Refresh() {
    const std::vector<BoardContainerView> board = CaptureBoardView();
    containers_.Update(board);
    tubes_.clear();
    const GM* gm = Engine::FindObjectOfType<GM>().Get();
    const Camera* camera = gm ? gm->cam.Get() : nullptr;
    for (const BoardContainerView& c : board) {
        if (!c.screenPoint) continue;
        Tube tube{containers_.KeyOf(c.id), *c.screenPoint, *c.screenPoint};
        if (camera) {
            const Vector3 base = camera->WorldToScreenPoint(c.position);
            tube.base = {base.x, base.y};
        }
        tubes_.push_back(tube);
    }
    buttons_ = DealButtonKeys(kContainerKeys);
}

bool KeyboardPlay::TapContainer(const std::string& key) {
    if (!BoardInReach()) return false;
    for (const Tube& tube : tubes_)
        if (tube.key == key) {
            Press(tube.point);
            return true;
        }
    return false;
}

bool KeyboardPlay::Key(std::string_view key) {
    keysShown_ = true;
    if (key == "Escape") {
        if (!typed_.empty()) {
            typed_.clear();
            return true;
        }
        for (const ButtonKey& b : buttons_)
            if (IsBackButton(b.name)) {
                Press(b.centre);
                return true;
            }
        // A lifted run goes back down before anything else is asked.
        if (const GM* gm = Engine::FindObjectOfType<GM>().Get(); gm && gm->selected && !gm->IsRoundOver()) {
            for (const BoardContainerView& c : CaptureBoardView())
                if (c.selected && c.screenPoint) Press(*c.screenPoint);
            return true;
        }
        return mayQuit_ && QuitQuestion::Ask();
    }
    if (key == "Space") {
        boardAsked_ = true;
        return true;
    }
    if (key == "Backspace") {
        if (typed_.empty()) return false;
        typed_.pop_back();
        return true;
    }
    if (key.size() != 1) return false;
    if (containers_.KeyLength() > 1 && IsDigit(key)) {
        typed_ += key;
        if (typed_.size() >= containers_.KeyLength()) {
            const std::string typed = typed_;
            typed_.clear();
            TapContainer(typed);
        }
        return true;
    }
    typed_.clear();
    if (std::strchr(kContainerKeys, key[0])) return TapContainer(std::string(key));
    for (const ButtonKey& b : buttons_)
        if (b.key == key[0]) {
            Press(b.centre);
            return true;
        }
    return false;
}

std::vector<KeyBadge> KeyboardPlay::Badges() const {
    std::vector<KeyBadge> badges;
    if (!KeysShown()) return badges;
    const float size = BadgeSize();
    if (BoardInReach())
        for (const Tube& tube : tubes_) badges.push_back({tube.key, {tube.base.x, tube.base.y - size * 0.9f}, size});
    for (const ButtonKey& b : buttons_)
        badges.push_back({std::string(1, b.key), {b.bounds.XMin() + size * 0.35f, b.bounds.YMax() - size * 0.35f}, size});
    return badges;
}
