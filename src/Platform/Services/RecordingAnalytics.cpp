/*
 * Gathers reports under one mutex, so threads may send and read at once; Reports copies the list,
 * while TakeReports swaps it out in a single lock.
 */
#include "Platform/Services/RecordingAnalytics.h"

namespace Platform {

void RecordingAnalytics::Send(const AnalyticsReport& report) {
    std::lock_guard lock(mutex_);
    reports_.push_back(report);
}

std::vector<AnalyticsReport> RecordingAnalytics::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

std::vector<AnalyticsReport> RecordingAnalytics::TakeReports() {
    std::lock_guard lock(mutex_);
    std::vector<AnalyticsReport> taken;
    taken.swap(reports_);
    return taken;
}

} // namespace Platform
