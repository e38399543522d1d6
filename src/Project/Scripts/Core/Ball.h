#pragma once
// One ball of a stack. Its colour is set once, when its container creates it.
#include "Project/Levels/BallColor.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Sequence/Sequence.h"

class Ball final : public Platform::ComponentOf<Ball> {
public:
    // The one colour type of the game: the level files, the rules and the scene share it.
    using Type = Levels::BallColor;

    Type type = Type::Yellow;
    // Burst effect under the ball, hidden while the ball lives; shown, detached,
    // when the ball pops.
    Platform::Ref<Platform::GameObject> ballParticle;

    // The arc into the ball's new slot (the ball is already a child of it).
    void JumpToPosition();
    // Swell, then pop: sound, light haptic, burst shown, ball destroyed.
    void Disappear();

    void VisitReferences(Platform::ReferenceVisitor& v) override { v(ballParticle); }
};
