#pragma once
// Appends one JSON line per report to a file and flushes it at once, so a
// crash loses no report that was already sent.
#include "Platform/Services/AnalyticsBackend.h"

#include <filesystem>
#include <fstream>
#include <mutex>

namespace Platform {

class JsonLinesAnalytics : public AnalyticsBackend {
public:
    // Without a path the file is Application::DataPath() / "analytics.jsonl",
    // looked up at the first report so that a data directory chosen at start-up
    // still applies.
    JsonLinesAnalytics() = default;
    explicit JsonLinesAnalytics(std::filesystem::path path) : path_(std::move(path)) {}

    void Send(const AnalyticsReport& report) override;

private:
    std::mutex mutex_;
    std::filesystem::path path_;
    std::ofstream file_;
    bool failing_ = false; // so a broken disk logs once, not once per report
};

} // namespace Platform
