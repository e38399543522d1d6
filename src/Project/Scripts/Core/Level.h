#pragma once
// The root of a level: its move budget and the capacity of its containers.
#include "Project/Scripts/Core/Container.h"

#include "Platform/Scene/GameObject.h"

class Level final : public Platform::ComponentOf<Level> {
public:
    // Moves left; lowered after every completed move, never below 0.
    int moveCount = 10;
    // Capacity of every container, and the length of a clearing stack.
    int matchCount = 3;
    // The fewest moves that win from the start, when known (the level's recorded
    // solution); -1 when not known. Stars are measured against it.
    int fewestMoves = -1;
    // An empty open tube beside the board, inactive until the player buys it.
    Platform::Ref<Container> extraTube;

    void VisitReferences(Platform::ReferenceVisitor& v) override { v(extraTube); }
};
