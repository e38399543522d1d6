#pragma once
// A container on the board: a stack of balls in slots, a collider that taps hit,
// two looks (playable and blocked) and the blocking relation of its row.
#include "Project/Scripts/Core/Ball.h"

#include "Platform/Physics/Collider.h"
#include "Platform/Render/Renderer.h"

#include <array>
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

    // The colour the base of a playable container turns to: a dark green.
    static constexpr Platform::Color kPlayableBaseColor{0.0f, 0.5f, 0.0f, 1.0f};

    void Awake() override;

    // The playable look: the base turns dark green, the playable mesh replaces the blocked one.
    void FirstOrder();
    // Lifts the top run of one colour.
    void Select();
    Platform::Sequence Unselect();
    Platform::Sequence Jump(std::vector<Platform::Ref<Ball>> transferBalls);
    Platform::Sequence EndProcess();
    void RemoveBlock(Container& blocker);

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
    Platform::Sequence BallDisappearAnimation();
    void SetColliderEnabled(bool enabled);
};
