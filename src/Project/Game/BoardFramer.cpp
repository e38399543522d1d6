#include "Project/Game/BoardFramer.h"

#include "Project/Scripts/Managers/GM.h"

#include "Platform/Components/Camera.h"
#include "Platform/Input/Screen.h"

using namespace Platform;

namespace {

Levels::Vector3 ToLevels(Vector3 v) { return {v.x, v.y, v.z}; }

} // namespace

void BoardFramer::Awake() {
    columns_.clear();
    Measure();
    Frame();
}

void BoardFramer::Measure() {
    const Ref<GM> gm = GetComponent<GM>();
    if (!gm) return;
    layoutVersion_ = gm->BoardLayoutVersion();
    // Places framed once stay framed: containers leave the board only by play,
    // and join it only by a purchase, which adds its place.
    for (const Ref<Container>& container : gm->containers)
        if (const Container* c = container.Get()) {
            const Levels::BoardColumn column{ToLevels(c->GetTransform().Position()), static_cast<int>(c->positions.size())};
            bool known = false;
            for (const Levels::BoardColumn& k : columns_) known = known || k.base == column.base;
            if (!known) columns_.push_back(column);
        }
}

void BoardFramer::Update() {
    const Ref<GM> gm = GetComponent<GM>();
    if (gm && gm->BoardLayoutVersion() != layoutVersion_) {
        Measure();
        Frame();
    } else if (Screen::Width() != framedWidth_ || Screen::Height() != framedHeight_) {
        Frame();
    }
}

void BoardFramer::Frame() {
    framedWidth_ = Screen::Width();
    framedHeight_ = Screen::Height();
    Ref<GM> gm = GetComponent<GM>();
    Camera* camera = gm ? gm->cam.Get() : nullptr;
    if (!camera || columns_.empty()) return;
    Transform& t = camera->GetTransform();
    Levels::CameraView view{ToLevels(t.Right()), ToLevels(t.Up()), ToLevels(t.Forward()), camera->fieldOfView};
    const Levels::ScreenSize screen{static_cast<float>(framedWidth_), static_cast<float>(framedHeight_)};
    Levels::ScreenMargins margins = Levels::HudMargins(screen);
    margins.top += extraTopBand * Levels::HudScale(screen) / screen.height;
    const Levels::Vector3 at = Levels::FramePosition(columns_, shape, view, screen, margins, ToLevels(t.Position()));
    t.SetPosition({at[0], at[1], at[2]});
}
