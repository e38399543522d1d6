/*
 * Copies each log line into every open capture, then passes it to the sink, or to the file and
 * standard error when no sink is set. One mutex guards the settings, the file, the sink and the
 * chain of captures. It is held for the copying and again for the default output, but not while
 * the sink runs.
 */
#include "Platform/Core/Log.h"

#include "Platform/Core/AppendFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

namespace Platform {

namespace {
std::mutex g_mutex;
// The innermost open capture; following outer_ from it reaches the ones around it.
LogCapture* g_capture = nullptr;
bool g_echo = true;
bool g_verbose = false;
AppendFile g_file;
LogSink g_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetEcho(bool echo) {
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}

void Log::SetVerbose(bool verbose) {
    std::lock_guard lock(g_mutex);
    g_verbose = verbose;
}

Status Log::OpenFile(const std::filesystem::path& path) {
    std::lock_guard lock(g_mutex);
    // Closed before the attempt, so after a failed open the lines do not keep going to the
    // previous file.
    g_file.Close();
    std::error_code ec;
    // With an error code passed in, a folder that cannot be made does not throw here; the open
    // below decides the outcome.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (const Status opened = g_file.Open(path); !opened)
        return Failure{"cannot open the log file: " + opened.Error() + "; playing on without it"};
    return {};
}

void Log::CloseFile() {
    std::lock_guard lock(g_mutex);
    g_file.Close();
}

void Log::SetSink(LogSink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void Log::WriteToDefaultOutput(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    if (g_file.IsOpen()) {
        // One write per line, so a crash loses no line already written.
        std::string line = std::string("[") + LevelName(level) + "] ";
        line.append(text);
        line += '\n';
        (void)g_file.Append(line);
    }
    const bool shown = level != LogLevel::Info || g_verbose;
    // An open capture keeps the line off standard error, while the file above has already received
    // it.
    if (g_echo && shown && g_capture == nullptr)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::Write(LogLevel level, std::string_view text) {
    LogSink sink;
    {
        std::lock_guard lock(g_mutex);
        // Each capture in the nest gets its own copy, so an outer one still holds the line after
        // an inner one ends.
        for (LogCapture* c = g_capture; c != nullptr; c = c->outer_)
            c->entries_.push_back({level, std::string(text)});
        // Copied under the lock because SetSink may replace it at any moment; the copy is called
        // after the mutex is free, as WriteToDefaultOutput locks the same non-recursive mutex.
        sink = g_sink;
    }
    // Outside the lock: a sink may hand the line on to the default output.
    if (sink) sink(level, text);
    else WriteToDefaultOutput(level, text);
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    outer_ = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    // Captures are scoped, so the innermost one is always the one ending.
    g_capture = outer_;
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace Platform
