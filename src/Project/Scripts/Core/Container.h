#pragma once
// A container on the board: a stack of balls in slots, a collider that taps hit,
// two looks (playable and blocked) and the blocking relation of its row.
#include "Project/Scripts/Core/Ball.h"

#include "Platform/Physics/Collider.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Tween/Tween.h"

#include <array>
#include <optional>
#include <vector>

class Container final : public Platform::ComponentOf<Container> {
public:
    // Index 0 at the bottom; the last element is the top ball.
    std::vector<Platform::Ref<Ball>> balls;
    // Slot transforms, index 0 at the bottom.
    std::vector<Platform::Ref<Platform::Transform>> positions;
    std::vector<Ball::Type> startTypes;
    // The containers standing in front of this one.
    std::vector<Platform::Ref<Container>> blockers;
    // The containers that name this one among their blockers (filled on creation).
    std::vector<Platform::Ref<Container>> blocking;
    bool canEmpty = false;
    // Element 0: the playable look; element 1: the blocked look.
    std::array<Platform::Ref<Platform::SkinnedMeshRenderer>, 2> meshes;
    Platform::Ref<Platform::MeshRenderer> bottom;
    bool processing = false;
    // Height above the container's base where a selected run's top ball hovers,
    // clear of the rim (scene data; 0 lifts every run one slot).
    float liftedTopHeight = 0.0f;
    // The glass's tint while the container is selected.
    static constexpr Platform::Color kSelectedGlass{1.0f, 0.9f, 0.45f, 0.75f};
    static constexpr Platform::Color kSelectedBaseColor{0.95f, 0.72f, 0.15f, 1.0f};

    // The colour the base of a playable container turns to: a dark green.
    static constexpr Platform::Color kPlayableBaseColor{0.0f, 0.5f, 0.0f, 1.0f};

    void Awake() override;

    // The playable look: the base turns dark green, the playable mesh replaces the blocked one.
    void FirstOrder();
    // Lifts the top run of one colour.
    void Select();
    Platform::Sequence Unselect();
    // Lowers lifted balls back into their slots and changes nothing else: no
    // clearing, no end test (undo's first step while balls are lifted).
    Platform::Sequence PutBack();
    // Exactly matchCount balls, all of one colour: lowering them clears them.
    bool IsFullOneColour() const;
    Platform::Sequence Jump(std::vector<Platform::Ref<Ball>> transferBalls);
    Platform::Sequence EndProcess();
    void RemoveBlock(Container& blocker);
    // Creates a ball of `type` in the next free slot, coloured from GM's table.
    void CreateBall(Ball::Type type);
    // The playable or the blocked look at once, collider with it: for a board
    // put back by undo, which must not animate what did not move.
    void SetLookAtOnce(bool blocked);
    // Where the container rests: a row's step forward or a shake in progress
    // counts as over.
    Platform::Vector3 RestingLocalPosition() const;
    // A quick side-to-side shake that says "not here". It touches no rule and no
    // timing: the collider stays as it was, and the container ends where it stood.
    void Shake();
    // The selected look: the glass glows while this container's run is lifted.
    void SetHighlighted(bool highlighted);
    bool IsShaking() const { return shakeStep_ < kShakeSteps; }

    Platform::Ref<Platform::Collider> GetCollider() const;
    bool IsTappable() const;

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(balls);
        v(positions);
        v(blockers);
        v(blocking);
        v(meshes);
        v(bottom);
    }

private:
    static constexpr int kShakeSteps = 4;

    Platform::Sequence BallDisappearAnimation();
    Platform::Sequence LowerBalls(bool thenEndProcess);
    void ShakeStep();
    // A row's step forward to world z (taken as local z, as the level's root is unrotated).
    void StepForwardTo(float z, float duration);
    void SetColliderEnabled(bool enabled);

    int shakeStep_ = kShakeSteps;
    bool highlighted_ = false;
    Platform::Color glassColor_;
    float shakeRestX_ = 0.0f;
    std::optional<float> stepToZ_;
    Platform::TweenHandle shakeTween_;
};
