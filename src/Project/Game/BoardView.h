#pragma once
// A read-only picture of the board for a front-end that draws the board its own
// way (the terminal), made from the game's board snapshot. It holds no
// references into the scene, so a front-end never reaches into GM or a container.
#include "Platform/Math/Color.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BoardBallView {
    size_t slot = 0;                 // its place in the stack, 0 at the bottom
    std::string colourName;          // "Red", ...
    Platform::Color color;           // as the window draws it
    Platform::Vector3 position;      // where the ball is now, in the world
    Platform::Vector3 offsetFromSlot; // from the slot it belongs to: lifted, or on its way there
};

struct BoardContainerView {
    // Its place in the game's container list (a vanished container leaves the
    // list and the ones after it move up).
    size_t index = 0;
    // Stays the same for the container's whole level, also when undo builds it
    // anew, and is never given to another container in this run (a reloaded
    // level's containers get new ones), so a front-end can tell a container apart
    // from the one that stood there before.
    uint64_t id = 0;
    std::string name;
    Platform::Vector3 position; // in the world
    int slots = 0;
    bool blocked = false; // shown as a closed cup: its balls are not to be seen
    bool selected = false;
    // Its part in the move the hint shows: balls go from it, or to it.
    enum class HintRole { None, From, To } hint = HintRole::None;
    std::vector<BoardBallView> balls; // bottom first
    // Where a tap on the container lands, in screen pixels; none without a camera.
    std::optional<Platform::Vector2> screenPoint;
};

// The level's containers that still stand, in the game's container order; empty
// when no level is on the board.
std::vector<BoardContainerView> CaptureBoardView();
