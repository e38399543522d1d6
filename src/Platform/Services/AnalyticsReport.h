#pragma once
// One report to the analytics service.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class AnalyticsEvent { LevelStarted, LevelCompleted, LevelFailed, Custom };

// "start", "complete", "fail" or "custom": the event field of a report line.
std::string_view AnalyticsEventName(AnalyticsEvent event);

struct AnalyticsReport {
    AnalyticsEvent event = AnalyticsEvent::LevelStarted;
    int level = 0;
    std::string name; // custom events only
    // Extra named numbers of a custom event, in the order given.
    std::vector<std::pair<std::string, int>> parameters{};

    bool operator==(const AnalyticsReport&) const = default;
};

// The report as one line of JSON without the line break, e.g.
// {"event":"start","level":3} or {"event":"custom","name":"Purchase","level":2};
// a custom event's parameters follow as "parameters":{"movesLeft":4}.
std::string ToJsonLine(const AnalyticsReport& report);

} // namespace Platform
