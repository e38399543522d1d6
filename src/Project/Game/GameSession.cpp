#include "Project/Game/GameSession.h"

#include "Project/Game/GameScene.h"
#include "Project/Game/GameSounds.h"
#include "Project/Game/TeeAnalytics.h"
#include "Project/Scripts/Managers/DailyRecord.h"
#include "Project/Scripts/Managers/PlayChoice.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Random.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/JsonLinesAnalytics.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Services/SoundSet.h"

using namespace Platform;

Status GameSession::Start(const SessionOptions& options) {
    Engine::Reset();
    if (options.dataDir) Application::SetDataPath(*options.dataDir);
    Application::SetDevelopment(options.development);
    Random::InitState(options.seed.value_or(0));

    auto content = std::make_shared<GameContent>();
    content->development = options.development;

    // Everything that can fail on bad input is read before the store is touched.
    std::filesystem::path levelsPath =
        options.levelsPath.empty() ? Application::AssetsPath() / "levels" : options.levelsPath;
    auto levels = LevelLibrary::Open(levelsPath);
    if (!levels) return Failure{levels.Error()};
    content->levels = std::move(*levels);
    content->words = ReadLevelWords(*content->levels);

    auto config = LoadGameConfig(Application::AssetsPath() / "game.json");
    if (!config) return Failure{config.Error()};
    content->config = *config;

    auto sounds = LoadGameSounds();
    if (!sounds) return Failure{sounds.Error()};
    content->sounds = std::move(*sounds);

    // A damaged or unwritable store never keeps the player from playing. A data
    // directory that takes no file at all is said once, not once per file.
    bool dataWritable = true;
    if (!options.memoryPreferences) {
        if (const Status writable = Application::DataPathWritable(); !writable) {
            dataWritable = false;
            const std::filesystem::path dir = Application::DataPath();
            if (dir.empty()) {
                // No folder at all (no home, no working directory): nothing stored to read.
                Log::Warning(writable.Error() + "; playing on with progress kept in memory only");
                Preferences::UseMemory();
            } else {
                // What is stored there is still the player's: play on from it.
                const bool read = Preferences::UseCopyOf(Preferences::DefaultFilePath());
                Log::Warning("data directory " + dir.string() + " cannot be written (" + writable.Error() +
                             (read ? "); playing on from the progress stored there, which will not be kept"
                                   : "); playing on with progress kept in memory only"));
            }
        } else {
            Preferences::OpenFileOrRecover(Preferences::DefaultFilePath());
        }
    }

    // A game opened after a day without a solved daily puzzle starts the streak again.
    DailyRecord::ForgetMissedStreak(Clock::TodayNumber());
    Project::ChosenPlay::Reset();

    recorder_ = std::make_shared<RecordingAnalytics>();
    reports_.clear();
    std::vector<std::shared_ptr<AnalyticsBackend>> backends{recorder_};
    if (options.analyticsFile && dataWritable) backends.push_back(std::make_shared<JsonLinesAnalytics>());
    if (options.analytics) backends.push_back(options.analytics);
    AnalyticsService::SetBackend(std::make_shared<TeeAnalytics>(std::move(backends)));

    content->assets = MakeBoardAssets(content->config);
    content->ballTemplate = BuildBallTemplate(content->assets, content->config);

    content_ = content;
    Engine::RegisterScene(kGameSceneName, [content] { BuildGameScene(*content); });
    Engine::LoadScene(kGameSceneName);
    // The first frame runs the first-frame hooks, so the HUD is filled before any input.
    Step();
    return {};
}

void GameSession::Step(float dt) {
    Engine::Step(dt);
    // Progress the store refused (a full disk) is tried again now and then, so
    // that room made while the game runs saves it without waiting for a change.
    if (!Preferences::HasUnsavedChanges()) {
        sinceSaveTry_ = 0.0f;
        return;
    }
    sinceSaveTry_ += dt;
    if (sinceSaveTry_ < kSaveRetrySeconds) return;
    sinceSaveTry_ = 0.0f;
    if (Preferences::SaveUnsaved()) Log::Info("Preferences: the progress kept in memory is saved now");
}

void GameSession::Stop() {
    Engine::Reset();
    content_.reset();
    // The last chance: what still cannot be saved is lost when the process ends,
    // and the player is told so where they look, not only in the log.
    if (const Status saved = Preferences::SaveUnsaved(); !saved)
        Log::Error("progress could not be saved: " + saved.Error() + "; it is lost when the game ends");
}

const std::vector<AnalyticsReport>& GameSession::Reports() {
    if (recorder_)
        for (auto& r : recorder_->TakeReports()) reports_.push_back(std::move(r));
    return reports_;
}
