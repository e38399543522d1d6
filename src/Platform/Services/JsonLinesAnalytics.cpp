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
            // A link or a special file (a FIFO, a device) was put there on purpose:
            // refused for good. Anything else (a full disk, a folder in the way)
            // may pass, so the next report tries again.
            std::error_code ec;
            const auto status = std::filesystem::symlink_status(path_, ec);
            if (std::filesystem::is_symlink(status) || std::filesystem::is_other(status) ||
                std::filesystem::is_fifo(status) || std::filesystem::is_block_file(status) ||
                std::filesystem::is_character_file(status) || std::filesystem::is_socket(status)) {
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
