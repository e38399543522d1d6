#pragma once
// Appends one JSON line per report to a file in one write, so a crash loses no
// report that was already sent. A symbolic link or anything but a regular file
// in the file's place is refused with one warning, and reports go on elsewhere.
#include "Platform/Core/AppendFile.h"
#include "Platform/Services/AnalyticsBackend.h"

#include <filesystem>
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
    AppendFile file_;
    bool failing_ = false; // so a broken disk logs once, not once per report
    bool refused_ = false; // a link or a non-regular file in its place: never written
};

} // namespace Platform
