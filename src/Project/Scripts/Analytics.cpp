/*
 * Forwards level and custom events to AnalyticsService and keeps no state of its own. Level
 * starts, wins and losses are also written to the log after the service call, while custom events
 * are passed on without a log line.
 */
#include "Project/Scripts/Analytics.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/AnalyticsService.h"

using Platform::AnalyticsService;
using Platform::Log;

void Analytics::SendLevelStart(int level) {
    AnalyticsService::LevelStarted(level);
    Log::Info("XXXLevelStarted" + std::to_string(level));
}

void Analytics::SendLevelComplete(int level, bool levelComplete) {
    if (levelComplete) {
        AnalyticsService::LevelCompleted(level);
        Log::Info("XXXLevelCompleted" + std::to_string(level));
    } else {
        AnalyticsService::LevelFailed(level);
        Log::Info("XXXLevelFailed" + std::to_string(level));
    }
}

// Writes to the log only; no service call is made for a challenge start.
void Analytics::SendChallengeStart(int level) { Log::Info("XXXChallengeStart" + std::to_string(level)); }

void Analytics::Event(const std::string& eventName, int level, int /*data*/) {
    AnalyticsService::CustomEvent(eventName, level);
}

void Analytics::EventWith(const std::string& eventName, int level, std::vector<std::pair<std::string, int>> parameters) {
    AnalyticsService::CustomEvent(eventName, level, std::move(parameters));
}
