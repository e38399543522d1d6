#pragma once
// The analytics service: level starts, completions and failures with a level
// number, and named custom events. Every call returns at once and reports
// nothing back.
#include "Platform/Services/AnalyticsBackend.h"
#include "Platform/Services/JsonLinesAnalytics.h"
#include "Platform/Services/RecordingAnalytics.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class AnalyticsService {
public:
    static void LevelStarted(int level);
    static void LevelCompleted(int level);
    static void LevelFailed(int level);
    static void CustomEvent(const std::string& name, int level);
    static void CustomEvent(const std::string& name, int level, std::vector<std::pair<std::string, int>> parameters);
    static void Send(const AnalyticsReport& report);

    // Until another is set, reports go to a JsonLinesAnalytics writing
    // "analytics.jsonl" in the data directory. A null backend drops reports.
    static void SetBackend(std::shared_ptr<AnalyticsBackend> backend);
    static std::shared_ptr<AnalyticsBackend> Backend();

    // Installs a fresh recording backend and returns it.
    static std::shared_ptr<RecordingAnalytics> UseRecording();
    // The backend in use when it is a recording one, else null.
    static std::shared_ptr<RecordingAnalytics> Recorder();
};

} // namespace Platform
