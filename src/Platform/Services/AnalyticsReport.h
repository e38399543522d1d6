#pragma once
// One report to the analytics service.
#include <string>
#include <string_view>

namespace Platform {

enum class AnalyticsEvent { LevelStarted, LevelCompleted, LevelFailed, Custom };

// "start", "complete", "fail" or "custom": the event field of a report line.
std::string_view AnalyticsEventName(AnalyticsEvent event);

struct AnalyticsReport {
    AnalyticsEvent event = AnalyticsEvent::LevelStarted;
    int level = 0;
    std::string name; // custom events only

    bool operator==(const AnalyticsReport&) const = default;
};

// The report as one line of JSON without the line break, e.g.
// {"event":"start","level":3} or {"event":"custom","name":"Purchase","level":2}.
std::string ToJsonLine(const AnalyticsReport& report);

} // namespace Platform
