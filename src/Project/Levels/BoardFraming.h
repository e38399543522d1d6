#pragma once
// Whether a level's board fits a portrait screen through its camera, and a
// camera that makes it fit. A plain pinhole model of the engine's camera: it
// looks along its local +z, Euler angles applied Z, then X, then Y, vertical
// field of view, screen pixels with the origin at the bottom left.
#include "Project/Levels/LevelData.h"

#include <array>
#include <optional>
#include <string>

namespace Levels {

struct ScreenSize {
    float width = 1080;
    float height = 1920;
};

// The part of the screen the board may use: the HUD takes the top and the
// bottom, and a container must not touch the side edges.
struct ScreenMargins {
    float left = 0.03f, right = 0.03f;   // fractions of the width
    float bottom = 0.10f, top = 0.15f;   // fractions of the height
};

// Room a container takes around its position: its radius across the board, and
// its height with every slot filled and the top ball lifted one slot higher.
// They follow the scene's container (1.2 wide, slots 1 apart) with a little to spare.
inline constexpr float kContainerRadius = 0.65f;
inline constexpr float kSlotHeight = 1.0f;

// The scene's own camera, used by levels that carry none.
CameraData DefaultCamera();

// Screen pixels of a world point; nothing when it lies behind the camera.
std::optional<std::array<float, 2>> ProjectToScreen(const CameraData& camera, const Vector3& point, ScreenSize screen = {});

// Whether every container lies inside the margins through the level's camera
// (or the default one). `problem` names the first container that does not.
bool BoardFits(const LevelData& level, std::string* problem = nullptr, ScreenSize screen = {}, ScreenMargins margins = {});

// Nothing when the default camera frames the board; otherwise the default
// camera centred over the board and pulled back along its view until it fits.
std::optional<CameraData> FrameBoard(const LevelData& level, ScreenSize screen = {}, ScreenMargins margins = {});

} // namespace Levels
