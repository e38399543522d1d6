#pragma once
// Builds the ball template and one level template per level file. Templates live
// outside the scene, survive reloads and are copied when a level starts.
#include "Project/Game/GameConfig.h"
#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/LevelData.h"
#include "Project/Scripts/Core/Ball.h"
#include "Project/Scripts/Core/Level.h"

#include "Platform/Render/Material.h"
#include "Platform/Render/Mesh.h"

#include <vector>

struct BoardAssets {
    Platform::MeshHandle ballMesh;
    Platform::MeshHandle tubeMesh;  // the playable look
    Platform::MeshHandle cupMesh;   // the blocked look
    Platform::MeshHandle baseMesh;
    Platform::MeshHandle burstMesh;
    Platform::MaterialHandle tubeMaterial;
    Platform::MaterialHandle blockedMaterial;
    Platform::MaterialHandle baseMaterial;
    Platform::MaterialHandle burstMaterial;
    // One per ball colour, in Ball::Type order.
    std::vector<Platform::MaterialHandle> ballMaterials;
};

BoardAssets MakeBoardAssets(const GameConfig& config);
// The room a container built by BuildLevelTemplate takes, for framing the board.
Levels::ColumnShape ColumnShapeOf(const GameConfig& config);
Platform::Ref<Ball> BuildBallTemplate(const BoardAssets& assets, const GameConfig& config);
// The name of the tube a player can buy, one per level template.
inline constexpr const char* kExtraTubeName = "Extra";

Platform::Ref<Level> BuildLevelTemplate(const Levels::LevelData& data, const BoardAssets& assets, const GameConfig& config);
