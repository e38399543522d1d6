#pragma once
// The board as one value: what every reader of the board (the hint, the
// tutorial, the terminal's board view, the `state` line, the tests) takes
// instead of walking the scene on its own, and what undo puts back.
//
// Two kinds of field: the board itself (containers in order, their balls,
// blockers, looks, the selection, the moves left), which `==` compares and
// ApplyBoardSnapshot restores; and where things are on screen right now (ball
// positions in flight, tap points), which only views read.
#include "Project/Levels/BallColor.h"
#include "Project/Levels/BoardState.h"

#include "Platform/Math/Color.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GM;

struct SnapshotBall {
    Levels::BallColor colour = Levels::BallColor::Yellow;
    // Where it is drawn now; not part of the board.
    Platform::Color color;
    Platform::Vector3 position;       // in the world
    Platform::Vector3 offsetFromSlot; // lifted, or on its way into its slot

    bool operator==(const SnapshotBall& o) const { return colour == o.colour; }
};

struct SnapshotContainer {
    std::string name;
    std::vector<SnapshotBall> balls; // bottom first
    bool canEmpty = false;
    // Indices into BoardSnapshot::containers of the containers in front of it.
    std::vector<int> blockers;
    // Shown as a closed cup (its collider off until it is freed).
    bool blocked = false;
    // The bought extra tube.
    bool extra = false;
    int slots = 0;
    // Where it rests (a row stepping forward counts as arrived), local to the level.
    Platform::Vector3 restingPosition;

    // Not part of the board: its number (GM::ContainerId: kept through undo, never
    // reused in a run), where it stands now, and where a tap lands on it in pixels.
    uint64_t id = 0;
    Platform::Vector3 position;
    std::optional<Platform::Vector2> tapPoint;
    bool tappable = false;
    bool processing = false;

    bool operator==(const SnapshotContainer& o) const;
};

struct BoardSnapshot {
    std::vector<SnapshotContainer> containers; // standing ones, in the game's order
    int selected = -1;                         // index into containers, -1 for none
    int movesLeft = 0;
    int matchCount = Levels::kDefaultMatchCount;

    bool operator==(const BoardSnapshot& o) const {
        return containers == o.containers && selected == o.selected && movesLeft == o.movesLeft &&
               matchCount == o.matchCount;
    }
    bool Empty() const;
    bool AnyProcessing() const;
    // The board as the rules and the solver see it.
    Levels::BoardState ToBoardState() const;
    // "A:RRB B:- C[x]:Y" with the moves left: for failure messages in tests and logs.
    std::string Describe() const;
};

// The one place that reads the board out of the scene.
BoardSnapshot TakeBoardSnapshot(const GM& gm);

// Rebuilds the level's containers and balls to exactly `board`: a fresh copy
// of the level's template, then every container that had vanished removed,
// every ball put in its slot, rows stepped forward, freed cups opened and the
// moves counter set. Nothing animates; nothing is selected unless `board` says so.
void ApplyBoardSnapshot(GM& gm, const BoardSnapshot& board);
