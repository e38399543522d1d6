#include "Platform/Services/JsonLinesAnalytics.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"

namespace Platform {

void JsonLinesAnalytics::Send(const AnalyticsReport& report) {
    std::lock_guard lock(mutex_);
    if (refused_) return;
    if (path_.empty()) path_ = Application::DataPath() / "analytics.jsonl";
    if (!file_.IsOpen()) {
        if (const Status opened = file_.Open(path_); !opened) {
            std::error_code ec;
            const bool isThere = std::filesystem::is_symlink(path_, ec) || std::filesystem::exists(path_, ec);
            if (isThere && !std::filesystem::is_regular_file(std::filesystem::symlink_status(path_, ec))) {
                refused_ = true;
                Log::Warning(opened.Error() + "; analytics reports are not written to a file");
                return;
            }
        }
    }
    if (file_.Append(ToJsonLine(report) + "\n")) {
        failing_ = false;
        return;
    }
    if (!failing_) Log::Error(path_.string() + ": cannot append the analytics report");
    failing_ = true;
    // Start over with the next report: the disk may have room again by then.
    file_.Close();
}

} // namespace Platform
