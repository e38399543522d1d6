#include "Platform/Services/StoreLock.h"

#include "Platform/Services/PreferenceStoreError.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Locks this process holds, by the lock file's identity: a lock on an open file
// description refuses a second one even from the same process, so a store
// reopened while the old one still stands must share the first lock.
struct Held {
    unsigned long long device;
    unsigned long long inode;
    std::weak_ptr<StoreLock> lock;
};

std::mutex& HeldMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Held>& HeldList() {
    static std::vector<Held> held;
    return held;
}

// A forked child is another process: it shares the parent's open lock file, not
// its ownership, so it forgets the locks it inherited and must take its own. The
// list is held across the fork so that the child never finds it half-changed.
std::vector<Held>& HeldLocks() {
    static const bool forgetsOnFork =
        pthread_atfork([] { HeldMutex().lock(); }, [] { HeldMutex().unlock(); },
                       [] {
                           HeldList().clear();
                           HeldMutex().unlock();
                       }) == 0;
    (void)forgetsOnFork;
    return HeldList();
}

} // namespace

std::filesystem::path StoreLock::LockPath(const std::filesystem::path& storePath) {
    return storePath.string() + ".lock";
}

StoreLock::StoreLock(int fd, unsigned long long device, unsigned long long inode)
    : fd_(fd), device_(device), inode_(inode) {}

StoreLock::~StoreLock() {
    // Closing the descriptor drops the lock.
    ::close(fd_);
    std::lock_guard guard(HeldMutex());
    auto& held = HeldLocks();
    std::erase_if(held, [this](const Held& h) { return h.device == device_ && h.inode == inode_ && h.lock.expired(); });
}

std::shared_ptr<StoreLock> StoreLock::Acquire(const std::filesystem::path& storePath) {
    const std::filesystem::path path = LockPath(storePath);
    // Never through a planted link, and never anything but a plain file: the
    // lock file is opened for nothing else and never written.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        throw PreferenceStoreError(storePath.string() + ": its lock " + path.filename().string() + " cannot be made (" +
                                   std::strerror(error) + ")");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw PreferenceStoreError(storePath.string() + ": its lock " + path.filename().string() + " is not a plain file");
    }
    const auto device = static_cast<unsigned long long>(info.st_dev);
    const auto inode = static_cast<unsigned long long>(info.st_ino);

    std::lock_guard guard(HeldMutex());
    for (const Held& h : HeldLocks()) {
        if (h.device != device || h.inode != inode) continue;
        if (auto lock = h.lock.lock()) {
            ::close(fd);
            return lock;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw PreferenceStoreError(storePath.string() + ": in use by another copy of the game",
                                       PreferenceStoreError::Cause::InUse);
        throw PreferenceStoreError(storePath.string() + ": cannot be locked (" + std::strerror(error) + ")");
    }
    std::shared_ptr<StoreLock> lock(new StoreLock(fd, device, inode));
    HeldLocks().push_back({device, inode, lock});
    return lock;
}

} // namespace Platform
