#pragma once
// Everything the game scene is built from that outlives a scene load: tunables,
// shared meshes and materials, the templates and the sounds.
#include "Project/Game/BoardTemplates.h"
#include "Project/Game/GameConfig.h"
#include "Project/Game/LevelLibrary.h"
#include "Project/Game/LevelWords.h"

#include "Platform/Services/AudioClip.h"

#include <memory>
#include <vector>

struct GameContent {
    GameConfig config;
    BoardAssets assets;
    // Read and made as they are played; shared by every load of the scene.
    std::shared_ptr<LevelLibrary> levels;
    // One word per level for its chip and the level map.
    LevelWords words;
    Platform::Ref<Ball> ballTemplate;
    std::vector<Platform::AudioClipHandle> sounds;
    bool development = false;
};
