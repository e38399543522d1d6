#pragma once
// One ball of a stack. Its colour is set once, when its container creates it.
#include "Platform/Scene/GameObject.h"
#include "Platform/Sequence/Sequence.h"

#include <cstdint>

class Ball final : public Platform::ComponentOf<Ball> {
public:
    enum class Type : int32_t { Yellow = 0, Red = 1, Blue = 2, Purple = 3, Green = 4, Orange = 5 };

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

const char* BallTypeName(Ball::Type type);
