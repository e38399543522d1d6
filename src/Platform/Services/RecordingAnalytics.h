#pragma once
// Keeps every report in order, for tests and the headless runner.
#include "Platform/Services/AnalyticsBackend.h"

#include <mutex>
#include <vector>

namespace Platform {

class RecordingAnalytics : public AnalyticsBackend {
public:
    void Send(const AnalyticsReport& report) override;

    // The reports since the last TakeReports, oldest first.
    std::vector<AnalyticsReport> Reports() const;
    // The same, and forgets them.
    std::vector<AnalyticsReport> TakeReports();

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsReport> reports_;
};

} // namespace Platform
