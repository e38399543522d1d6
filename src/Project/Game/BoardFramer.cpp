/*
 * Fits the camera to a remembered list of container places. Awake fills the list and frames it;
 * after that Update measures again only when GM's layout version changes, and frames again on that
 * or on a new screen size. Frame leaves the fitting to Levels::FrameColumns and writes the result
 * back to GM's camera.
 */
#include "Project/Game/BoardFramer.h"

#include "Project/Scripts/Managers/GM.h"

#include "Platform/Components/Camera.h"
#include "Platform/Input/Screen.h"

#include <algorithm>
#include <limits>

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
    // Recording the version here is what stops Update from measuring again on every frame.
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
    // Stored before the early return, so without a camera or columns the next attempt waits for a
    // resize or a layout change.
    framedWidth_ = Screen::Width();
    framedHeight_ = Screen::Height();
    Ref<GM> gm = GetComponent<GM>();
    Camera* camera = gm ? gm->cam.Get() : nullptr;
    if (!camera || columns_.empty()) return;
    Transform& t = camera->GetTransform();
    const Levels::ScreenSize screen{static_cast<float>(framedWidth_), static_cast<float>(framedHeight_)};
    Levels::ScreenMargins margins = Levels::HudMargins(screen);
    // Canvas units times the HUD scale give pixels, and dividing by the height gives a share of
    // the screen: 60 units at scale 2 on 1200 pixels add 0.1.
    margins.top += extraTopBand * Levels::HudScale(screen) / screen.height;
    const Vector3 euler = t.EulerAngles();
    Levels::CameraData start;
    start.position = ToLevels(t.Position());
    start.rotation = {euler.x, euler.y, euler.z};
    const Levels::CameraData framed = Levels::FrameColumns(columns_, shape, screen, margins, start);
    // The new pose must be set before the loop below, which measures depths from the camera's
    // position and direction.
    t.SetEulerAngles({framed.rotation[0], framed.rotation[1], framed.rotation[2]});
    t.SetPosition({framed.position[0], framed.position[1], framed.position[2]});
    camera->fieldOfView = framed.fieldOfView;
    // The narrow angle of view puts the camera far off: keep the depth range
    // around the board, where the depth buffer's precision is spent.
    float nearest = std::numeric_limits<float>::infinity();
    for (const Levels::BoardColumn& column : columns_) {
        const Vector3 base(column.base[0], column.base[1], column.base[2]);
        nearest = std::min(nearest, Vector3::Dot(base - t.Position(), t.Forward()));
    }
    // With the nearest base 40 away and tubes 1 wide, the near plane is 0.5 * (40 - 2) = 19; it
    // never drops below 0.3. The far plane becomes at least 160 and is never pulled in.
    camera->nearClipPlane = std::max(0.3f, 0.5f * (nearest - 2 * shape.tubeWidth));
    camera->farClipPlane = std::max(camera->farClipPlane, 4 * nearest);
}
