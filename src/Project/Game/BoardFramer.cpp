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
    if (Ref<GM> gm = GetComponent<GM>()) {
        for (const Ref<Container>& container : gm->containers)
            if (const Container* c = container.Get())
                columns_.push_back({ToLevels(c->GetTransform().Position()), static_cast<int>(c->positions.size())});
    }
    Frame();
}

void BoardFramer::Update() {
    if (Screen::Width() != framedWidth_ || Screen::Height() != framedHeight_) Frame();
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
    const Levels::Vector3 at = Levels::FramePosition(columns_, shape, view, screen, Levels::HudMargins(screen), ToLevels(t.Position()));
    t.SetPosition({at[0], at[1], at[2]});
}
