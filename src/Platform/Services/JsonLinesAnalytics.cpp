#include "Platform/Services/JsonLinesAnalytics.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"

namespace Platform {

void JsonLinesAnalytics::Send(const AnalyticsReport& report) {
    std::lock_guard lock(mutex_);
    if (path_.empty()) path_ = Application::DataPath() / "analytics.jsonl";
    if (!file_.is_open()) file_.open(path_, std::ios::out | std::ios::app | std::ios::binary);

    if (file_.is_open()) {
        file_ << ToJsonLine(report) << '\n';
        file_.flush();
    }
    if (file_.is_open() && file_.good()) {
        failing_ = false;
        return;
    }
    if (!failing_) Log::Error(path_.string() + ": cannot append the analytics report");
    failing_ = true;
    // Start over with the next report: the disk may have room again by then.
    file_.close();
    file_.clear();
}

} // namespace Platform
