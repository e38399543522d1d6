#pragma once
// The root of a level: its move budget and the capacity of its containers.
#include "Platform/Scene/GameObject.h"

class Level final : public Platform::ComponentOf<Level> {
public:
    // Moves left; lowered after every completed move, never below 0.
    int moveCount = 10;
    // Capacity of every container, and the length of a clearing stack.
    int matchCount = 3;
};
