#pragma once
// One run of the game, shared by every front-end: reads the options, opens the
// player's store, loads the level set, tunables and sounds, builds the templates
// and loads the game scene. Front-ends then step frames and feed input.
#include "Project/Game/GameContent.h"

#include "Platform/Core/Result.h"
#include "Platform/Services/RecordingAnalytics.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SessionOptions {
    std::filesystem::path levelsPath;            // empty: the shipped set
    std::optional<std::filesystem::path> dataDir; // empty: the default data directory
    bool development = false;
    std::optional<uint32_t> seed;
    bool memoryPreferences = false; // tests: keep the store already in use (in memory), touch no file
    bool analyticsFile = true;      // append reports to analytics.jsonl
    std::shared_ptr<Platform::AnalyticsBackend> analytics; // a front-end's own destination too (the web page's)
};

inline constexpr const char* kGameSceneName = "Game";
inline constexpr float kFixedStep = 1.0f / 60.0f;

class GameSession {
public:
    // Fails with one line when the game cannot start (bad levels, tunables or
    // sounds); nothing stored is changed then. The player's store never stops a
    // start: see Preferences::OpenFileOrRecover.
    Platform::Status Start(const SessionOptions& options);
    // One frame; now and then it tries again to save progress the store refused.
    void Step(float dt = kFixedStep);
    // Ends the game; says on standard error when progress could not be saved.
    void Stop();

    const GameContent& Content() const { return *content_; }
    // Every analytics report since the start, oldest first.
    const std::vector<Platform::AnalyticsReport>& Reports();

private:
    std::shared_ptr<GameContent> content_;
    std::shared_ptr<Platform::RecordingAnalytics> recorder_;
    std::vector<Platform::AnalyticsReport> reports_;
    // Game time since the last try to save refused changes.
    float sinceSaveTry_ = 0.0f;
    static constexpr float kSaveRetrySeconds = 5.0f;
};
