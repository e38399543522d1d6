#pragma once
// A pointing hand drawn on a canvas that follows the player's pointer: the pressed
// picture while the primary button is down, the released one otherwise. It
// follows every frame when alwaysFollow is set, else only while the button is held.
// Told to point at a place instead (a tutorial showing where to tap), it stays
// there and taps on its own, whatever the pointer does.
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"

#include <vector>

class Hand final : public Platform::ComponentOf<Hand> {
public:
    // Element 0 is the pressed hand, element 1 the released hand.
    std::vector<Platform::Ref<Platform::Image>> handSpriteRenderers;
    // The canvas the hand moves on; when empty, the nearest one on this object or above.
    Platform::Ref<Platform::Canvas> parentCanvas;

    bool AlwaysFollow() const { return alwaysFollow_; }
    void SetAlwaysFollow(bool alwaysFollow) { alwaysFollow_ = alwaysFollow; }

    // Stands with the fingertip on this screen point and taps it, until StopPointing.
    void PointAt(Platform::Vector2 screenPoint);
    // Back to following the pointer, released.
    void StopPointing();
    bool IsPointing() const { return pointing_; }

    // How long one tap of a pointing hand takes, pressed part included (seconds).
    static constexpr float kTapPeriod = 1.2f;

    void Start() override;
    void Update() override;
    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(handSpriteRenderers);
        v(parentCanvas);
    }

private:
    void FollowPointer();
    void PlaceAtScreenPoint(Platform::Vector2 screenPoint);
    void TapOnItsOwn();
    // Only whether the picture is drawn changes; its object stays active.
    void ShowPressed(bool pressed);

    bool alwaysFollow_ = false;
    bool pointing_ = false;
    Platform::Vector2 pointedAt_;
    float tapClock_ = 0.0f;
};
