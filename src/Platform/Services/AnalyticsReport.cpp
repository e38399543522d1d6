/*
 * Turns a report into one line of JSON, taking the event field from the enum's text and leaving
 * out the fields that do not apply.
 */
#include "Platform/Services/AnalyticsReport.h"

#include <nlohmann/json.hpp>

namespace Platform {

std::string_view AnalyticsEventName(AnalyticsEvent event) {
    switch (event) {
    case AnalyticsEvent::LevelStarted: return "start";
    case AnalyticsEvent::LevelCompleted: return "complete";
    case AnalyticsEvent::LevelFailed: return "fail";
    case AnalyticsEvent::Custom: return "custom";
    }
    return "custom";
}

std::string ToJsonLine(const AnalyticsReport& report) {
    // The ordered type keeps insertion order, so event comes first and parameters last; plain json
    // would sort the keys.
    nlohmann::ordered_json line;
    line["event"] = AnalyticsEventName(report.event);
    if (report.event == AnalyticsEvent::Custom) line["name"] = report.name;
    line["level"] = report.level;
    if (!report.parameters.empty()) {
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        // A key given twice keeps its first place but takes the last value.
        for (const auto& [key, value] : report.parameters) parameters[key] = value;
        line["parameters"] = parameters;
    }
    // Event names come from game code; a stray invalid byte must not lose the report.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Platform
