#pragma once
// A file that lines are appended to (the log, the analytics lines). It opens
// only a regular file and follows no symbolic link, so a link planted in its
// place cannot steer the writes elsewhere, and a FIFO cannot stall the opening.
#include "Platform/Core/Result.h"

#include <filesystem>
#include <string_view>

namespace Platform {

class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile() { Close(); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Creates the file when missing; fails with why (a link, not a regular
    // file, no permission) and keeps no file open.
    Status Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The whole text or false.
    bool Append(std::string_view text);

private:
    int fd_ = -1;
};

} // namespace Platform
