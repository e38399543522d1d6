#pragma once
// Whole-process ownership of a store file, so that two copies of the game on one
// data folder never both write it: each would keep its own idea of the progress
// and write it over the other's (a level lost, a purchase refunded). The lock is
// an OS lock on a file beside the store; the kernel drops it when the process
// ends however it ends, so a killed game never leaves the store locked.
#include <filesystem>
#include <memory>

namespace Platform {

class StoreLock {
public:
    // Takes the lock for the store at storePath (on storePath + ".lock"). A second
    // store on the same file in the same process shares the lock it already
    // holds. Throws PreferenceStoreError: InUse when another process holds it,
    // Unavailable when the lock file cannot be made (a read-only folder).
    static std::shared_ptr<StoreLock> Acquire(const std::filesystem::path& storePath);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // What the lock file is called for a store.
    static std::filesystem::path LockPath(const std::filesystem::path& storePath);

private:
    StoreLock(int fd, unsigned long long device, unsigned long long inode);

    int fd_;
    unsigned long long device_;
    unsigned long long inode_;
};

} // namespace Platform
