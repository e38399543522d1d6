/*
 * Holds two placements per added element and writes the one matching the screen's shape to its
 * RectTransform. Update reapplies them only when the screen's size differs from the one last
 * applied.
 */
#include "Project/Game/HudArrangement.h"

#include "Project/Levels/BoardFraming.h"

#include "Platform/Input/Screen.h"

using namespace Platform;

namespace {

void PlaceAt(RectTransform& r, const HudArrangement::Placement& p) {
    r.SetAnchors(p.anchor, p.anchor);
    r.SetPivot(p.pivot);
    r.SetAnchoredPosition(p.position);
    r.SetSizeDelta(p.size);
}

} // namespace

// Until the first Apply wide_ is false, so an element added before then takes its upright place
// and is placed again by Apply.
void HudArrangement::Add(RectTransform& element, Placement upright, Placement wide) {
    entries_.push_back({Ref<RectTransform>(element), upright, wide});
    PlaceAt(element, wide_ ? wide : upright);
}

void HudArrangement::Awake() { Apply(); }

void HudArrangement::Update() {
    if (Screen::Width() != width_ || Screen::Height() != height_) Apply();
}

void HudArrangement::Apply() {
    // Stored first, so that Update finds them equal next frame and stays idle.
    width_ = Screen::Width();
    height_ = Screen::Height();
    const Levels::ScreenSize screen{static_cast<float>(width_), static_cast<float>(height_)};
    wide_ = Levels::HudBesideBoard(screen);
    if (CanvasScaler* s = scaler.Get()) {
        const Levels::ScreenSize reference = Levels::HudReference(screen);
        s->referenceResolution = {reference.width, reference.height};
    }
    for (Entry& entry : entries_)
        if (RectTransform* r = entry.element.Get()) PlaceAt(*r, wide_ ? entry.wide : entry.upright);
}
