#pragma once
// The game's tunable values, kept in assets/game.json so that timings, colours and
// the starting balance can change without a rebuild.
#include "Project/Levels/BallColor.h"

#include "Platform/Core/Result.h"
#include "Platform/Math/Color.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Tween/Ease.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// What a solved daily puzzle pays: `base` coins plus `perStreakDay` for every
// day of the streak it continues, never more than `most`.
struct DailyRewardRule {
    int base = 20;
    int perStreakDay = 5;
    int most = 70;

    // Coins for a solve that makes a streak of `streak` days (1 for a first day).
    int For(int streak) const;
};

struct GameConfig {
    int startMoney = 100;
    // Coins one hint costs.
    int hintPrice = 25;
    DailyRewardRule dailyReward;
    // Coins the extra empty tube costs.
    int extraTubePrice = 50;
    std::vector<float> moveInOutDuration{0.22f, 0.28f};
    std::vector<Platform::Ease> moveInOutEase{Platform::Ease::OutBack, Platform::Ease::InOutSine};
    float containerMoveDuration = 0.33f;
    // In Ball::Type order.
    std::array<Platform::Color, Levels::kBallColorCount> ballColors{};
    Platform::Vector3 cameraPosition{0, 11, -12};
    Platform::Vector3 cameraRotation{40, 0, 0};
    float cameraFieldOfView = 60.0f;
    float slotSpacing = 1.0f;
    float firstSlotHeight = 0.55f;
    float containerWidth = 1.2f;
    float ballRadius = 0.45f;
    Platform::Color containerBaseColor{0.35f, 0.37f, 0.45f, 1.0f};
    Platform::Color blockedColor{0.42f, 0.44f, 0.52f, 1.0f};
    Platform::Color tubeColor{0.85f, 0.92f, 1.0f, 0.35f};
    Platform::Color backgroundColor{0.12f, 0.16f, 0.26f, 1.0f};
};

// A file that cannot be used fails with "<file>: <field>: <what>".
Platform::Result<GameConfig> LoadGameConfig(const std::filesystem::path& path);
Platform::Result<GameConfig> ParseGameConfig(const std::string& text, const std::string& source);
