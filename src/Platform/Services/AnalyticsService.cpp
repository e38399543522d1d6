/*
 * Builds a report from each game call and hands it to the one backend the process shares. The
 * event helpers go through Send, which takes its own reference to the backend under the lock and
 * delivers after the lock is released. SetBackend may therefore swap backends during a delivery,
 * and the old one lives until that delivery returns.
 */
#include "Platform/Services/AnalyticsService.h"

#include <mutex>

namespace Platform {

namespace {

struct AnalyticsState {
    std::mutex mutex;
    std::shared_ptr<AnalyticsBackend> backend = std::make_shared<JsonLinesAnalytics>();
};

AnalyticsState& State() {
    // Built on first use, so a call made during another file's static initialisation still finds a
    // backend.
    static AnalyticsState state;
    return state;
}

} // namespace

void AnalyticsService::LevelStarted(int level) { Send({AnalyticsEvent::LevelStarted, level, {}}); }
void AnalyticsService::LevelCompleted(int level) { Send({AnalyticsEvent::LevelCompleted, level, {}}); }
void AnalyticsService::LevelFailed(int level) { Send({AnalyticsEvent::LevelFailed, level, {}}); }

void AnalyticsService::CustomEvent(const std::string& name, int level) {
    Send({AnalyticsEvent::Custom, level, name, {}});
}

void AnalyticsService::CustomEvent(const std::string& name, int level,
                                   std::vector<std::pair<std::string, int>> parameters) {
    Send({AnalyticsEvent::Custom, level, name, std::move(parameters)});
}

void AnalyticsService::Send(const AnalyticsReport& report) {
    if (auto backend = Backend()) backend->Send(report);
}

void AnalyticsService::SetBackend(std::shared_ptr<AnalyticsBackend> backend) {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    // If this drops the last reference, the old backend is destroyed with the mutex held, so its
    // destructor must not call this service.
    s.backend = std::move(backend);
}

std::shared_ptr<AnalyticsBackend> AnalyticsService::Backend() {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.backend;
}

std::shared_ptr<RecordingAnalytics> AnalyticsService::UseRecording() {
    auto recorder = std::make_shared<RecordingAnalytics>();
    SetBackend(recorder);
    return recorder;
}

std::shared_ptr<RecordingAnalytics> AnalyticsService::Recorder() {
    return std::dynamic_pointer_cast<RecordingAnalytics>(Backend());
}

} // namespace Platform
