#pragma once
// The shipped level with the most balls: the heaviest board a benchmark can play.
#include "Project/Levels/LevelFile.h"

#include "Platform/Core/Application.h"

#include <filesystem>

inline std::filesystem::path LargestShippedLevel() {
    std::filesystem::path best;
    int most = -1;
    // Held by name: a loop over the temporary's value would read it after its end.
    const auto files = Levels::ListLevelFiles(Platform::Application::AssetsPath() / "levels");
    for (auto& file : files.Value()) {
        auto loaded = Levels::LoadLevelFile(file);
        if (loaded && loaded->BallCount() > most) {
            most = loaded->BallCount();
            best = file;
        }
    }
    return best;
}
