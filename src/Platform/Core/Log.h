#pragma once
#include "Platform/Core/LanguageCheck.h"
// Plain-text log output at three levels. Every line goes to the log file when one
// is open; standard error shows warnings and errors only (info too when verbose),
// so that a player's terminal stays quiet and standard output stays free for
// machine-readable output (the headless state line).
#include "Platform/Core/Result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

// Where log lines go instead of the default output; see Log::SetSink.
using LogSink = std::function<void(LogLevel level, std::string_view text)>;

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // When false, nothing reaches standard error (captures still see every line).
    static void SetEcho(bool echo);
    // When true, info lines reach standard error as well. Off when the process starts.
    static void SetVerbose(bool verbose);

    // Appends every line from now on to this file, creating it and its folder when
    // missing. Fails with the reason (and keeps no file) when it cannot.
    // A symbolic link or anything but a regular file is refused, never followed.
    static Status OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    // Routes every line to `sink` instead of the default output (the log file
    // and standard error as above); an empty sink restores the default. Captures
    // see every line either way. A sink may pass lines on to WriteToDefaultOutput.
    static void SetSink(LogSink sink);
    static void WriteToDefaultOutput(LogLevel level, std::string_view text);
};

// Collects every log line written while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* outer_ = nullptr;
};

} // namespace Platform
