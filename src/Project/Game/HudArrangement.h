#pragma once
// Lays the HUD out for the shape of the screen it is on. Upright screens get
// the chips above the board and the buttons under it; wide screens (landscape
// phones, desktop windows) get the HUD in a column at each side of the board,
// at the size an upright phone shows it, instead of the upright layout shrunk
// to the short side. Levels::HudBesideBoard decides, so the board's framing
// keeps out of the same bands.
//
// Pieces that are not added keep the place they were given: a new chip only
// needs Add when its upright place would stand on the board of a wide screen.
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/RectTransform.h"

#include <vector>

class HudArrangement final : public Platform::ComponentOf<HudArrangement> {
public:
    // An element pinned at one anchor point, as HudWidgets::Place pins it.
    struct Placement {
        Platform::Vector2 anchor;
        Platform::Vector2 position;
        Platform::Vector2 size;
        Platform::Vector2 pivot{0.5f, 0.5f};
    };

    // The HUD canvas's scaler: its design area turns with the layout.
    Platform::Ref<Platform::CanvasScaler> scaler;

    // Places `element` for the current layout now and for every layout change after.
    void Add(Platform::RectTransform& element, Placement upright, Placement wide);

    void Awake() override;
    void Update() override;

    bool Wide() const { return wide_; }

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(scaler);
        for (Entry& entry : entries_) v(entry.element);
    }

private:
    struct Entry {
        Platform::Ref<Platform::RectTransform> element;
        Placement upright, wide;
    };
    void Apply();

    std::vector<Entry> entries_;
    bool wide_ = false;
    int width_ = 0, height_ = 0;
};
