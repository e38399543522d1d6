/*
 * Opens a regular file for appending and writes whole texts to it through a POSIX descriptor. fd_
 * is -1 whenever no file is open, which Append and Close rely on.
 */
#include "Platform/Core/AppendFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

Status AppendFile::Open(const std::filesystem::path& path) {
    // Closing first means a failed Open leaves no earlier file in use.
    Close();
    // O_NONBLOCK: opening a FIFO for writing would otherwise wait for a reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) return Failure{path.string() + " is a symbolic link; it is not followed"};
        if (error == ENXIO) return Failure{path.string() + " is not a regular file"};
        return Failure{path.string() + ": " + std::strerror(error)};
    }
    struct stat info {};
    // Checks the descriptor, not the path, so the file tested is the very one opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Failure{path.string() + " is not a regular file"};
    }
    // Non-blocking mode was needed just for the opening; writes should wait as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    return {};
}

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool AppendFile::Append(std::string_view text) {
    if (fd_ < 0) return false;
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // Part of the text may already be in the file when this returns false.
        if (written <= 0) return false;
        // A write may take fewer bytes than asked; go on with the rest.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace Platform
