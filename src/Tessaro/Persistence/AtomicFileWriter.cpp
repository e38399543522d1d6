#include "Tessaro/Persistence/AtomicFileWriter.h"

#include "Tessaro/Persistence/PersistenceErrors.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tessaro {

namespace {
std::function<void(WriteStep)> g_stepHook;
std::atomic<unsigned> g_temporaryCounter{0};

constexpr std::size_t kChunk = 64 * 1024;

void Step(WriteStep step) {
    if (g_stepHook) g_stepHook(step);
}

[[noreturn]] void FailErrno(const std::string& what, int error) {
    throw FileError(what + ": " + std::strerror(error));
}

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a save really replaces. A player who links the save file elsewhere
// (a synced folder, say) wants the record there; renaming over the link itself
// would swap it for a plain file and leave the old record behind its target.
std::string FollowLinks(std::string path) {
    // The same bound the kernel uses against link loops.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return path;
        link.resize(static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : DirectoryOf(path) + "/" + link;
    }
    return path;
}

// A save keeps who may read the file: a private 0600 record must not turn
// world-readable because the new content came through a fresh file.
void KeepModeAndOwner(int fd, const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    // Owner first: changing it can clear the set-id bits that the mode restores.
    // Only a privileged process may give a file away, so a refusal is expected.
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) (void)::fchown(fd, info.st_uid, info.st_gid);
    (void)::fchmod(fd, info.st_mode & 07777);
}
} // namespace

void AtomicFileWriter::SetStepHookForTesting(std::function<void(WriteStep)> hook) { g_stepHook = std::move(hook); }

AtomicFileWriter::AtomicFileWriter(std::string target) : target_(FollowLinks(std::move(target))) {
    Step(WriteStep::Create);
    // A name of our own beside the target: the rename must stay within one file system.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = target_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_temporaryCounter++);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            KeepModeAndOwner(fd_, target_);
            return;
        }
        if (errno != EEXIST) break;
    }
    const int error = errno;
    temporary_.clear();
    FailErrno("cannot create a file beside " + target_, error);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFileWriter::Write(std::string_view text) {
    Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        Step(WriteStep::Write);
        const std::size_t size = std::min(bytes.size(), kChunk);
        const ssize_t written = ::write(fd_, bytes.data(), size);
        if (written < 0) {
            if (errno == EINTR) continue;
            FailErrno("cannot write " + temporary_, errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void AtomicFileWriter::Commit() {
    Step(WriteStep::Flush);
    if (::fsync(fd_) != 0) FailErrno("cannot flush " + temporary_ + " to disk", errno);
    Step(WriteStep::Close);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) FailErrno("cannot close " + temporary_, errno);
    Step(WriteStep::Rename);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) FailErrno("cannot replace " + target_, errno);
    committed_ = true;
    // Make the rename itself durable. The new file is in place whatever this
    // says, so a failure here is not a failed save.
    const int directory = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

InputFile::InputFile(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) FailErrno("cannot open " + path, errno);
    // A directory opens like a file here but is not one.
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(std::exchange(fd_, -1)); // the destructor does not run for a failed constructor
        FailErrno("cannot open " + path, EISDIR);
    }
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string InputFile::ReadAll(std::size_t maxSize) {
    std::string content;
    char buffer[kChunk];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            FailErrno("cannot read " + path_, errno);
        }
        if (got == 0) return content;
        if (content.size() + static_cast<std::size_t>(got) > maxSize)
            throw FileError("cannot read " + path_ + ": the file is larger than " + std::to_string(maxSize >> 20) + " MiB");
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

bool PathExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) FailErrno("cannot delete " + path, errno);
}

} // namespace Tessaro
