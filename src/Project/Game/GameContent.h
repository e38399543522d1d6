#pragma once
// Everything the game scene is built from that outlives a scene load: tunables,
// shared meshes and materials, the templates and the sounds.
#include "Project/Game/BoardTemplates.h"
#include "Project/Game/GameConfig.h"
#include "Project/Levels/DifficultyLabel.h"
#include "Project/Levels/LevelData.h"

#include "Platform/Services/AudioClip.h"

#include <vector>

struct GameContent {
    GameConfig config;
    BoardAssets assets;
    std::vector<Levels::LevelData> levels;
    // One word per level for its chip and the level map.
    std::vector<Levels::DifficultyLabel> labels;
    Platform::Ref<Ball> ballTemplate;
    std::vector<Platform::Ref<Level>> levelTemplates;
    std::vector<Platform::AudioClipHandle> sounds;
    bool development = false;
};
