#pragma once
// One level as a level file describes it. Plain data: the game builds its level
// template from it, the solver and the tools read it, nothing here knows the scene.
#include "Project/Levels/BallColor.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Levels {

using Vector3 = std::array<float, 3>;

// Values a level file may leave out.
inline constexpr int kDefaultMoveCount = 10;
inline constexpr int kDefaultMatchCount = 3;

struct ContainerData {
    std::string name;             // unique within the level
    Vector3 position = {0, 0, 0}; // world units; the board is the plane y = 0
    std::vector<BallColor> startTypes; // bottom first
    // Indices into LevelData::containers of the containers standing in front
    // of this one. The loader guarantees: valid, no repeats, no cycles.
    std::vector<int> blockers;
    bool canEmpty = false; // vanishes once empty, freeing the containers behind it
};

struct CameraData {
    Vector3 position = {0, 11, -12};
    Vector3 rotation = {40, 0, 0}; // Euler degrees, applied Z, then X, then Y
    float fieldOfView = 60;        // vertical, degrees
};

// One entry of a solution: tap `from` (select), then tap `to`. A move when the
// two differ; when they are the same container it is the free select and
// unselect that clears a full one-colour stack.
struct LevelMove {
    int from = 0;
    int to = 0;
    bool operator==(const LevelMove&) const = default;
};

struct LevelData {
    std::string name;
    int moveCount = kDefaultMoveCount;
    int matchCount = kDefaultMatchCount;
    std::vector<ContainerData> containers;
    std::optional<CameraData> camera;              // absent: the scene's own camera
    std::optional<std::vector<LevelMove>> solution; // a play that wins within moveCount

    // The path the level was loaded from, as the caller spelled it; empty for a
    // level built in code. Error lines start with it.
    std::string source;

    // Slots a container gets: room for its starting stack and for matchCount balls.
    int SlotCount(const ContainerData& container) const;
    // Index of the container with this name, or -1.
    int FindContainer(std::string_view containerName) const;
    int BallCount() const;
};

// "FROM>TO" with the containers' names.
std::string FormatMove(const LevelData& level, const LevelMove& move);

} // namespace Levels
