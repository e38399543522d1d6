#pragma once
// Replaces a file so that it is never seen half-written: the new content goes
// to a temporary file beside the target, is flushed to disk, and only then
// renamed over the target. Any failure, or a crash at any moment, leaves the
// previous file exactly as it was.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Tessaro {

// The points at which a replacement can fail; tests stop it at each in turn.
enum class WriteStep { Create, Write, Flush, Close, Rename };

class AtomicFileWriter {
public:
    // Creates the temporary file; fails with a FileError when the directory
    // is missing or not writable.
    explicit AtomicFileWriter(std::string target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view text);
    // Flushes, closes and puts the new file in place of the target.
    void Commit();

    // Called before every step (and before every chunk written); a hook that
    // throws makes that step fail. Empty by default.
    static void SetStepHookForTesting(std::function<void(WriteStep)> hook);

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// Stored records are small; a file this large is not one of ours.
inline constexpr std::size_t kMaxRecordFileSize = std::size_t{256} << 20;

// Reads a whole file. Opening and reading are apart because the binary saver
// reports the two kinds of failure differently.
class InputFile {
public:
    explicit InputFile(const std::string& path); // FileError when it cannot be opened
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // FileError when reading fails or the file is larger than `maxSize`
    // (by default larger than any record of ours could be).
    std::string ReadAll(std::size_t maxSize = kMaxRecordFileSize);

private:
    std::string path_;
    int fd_ = -1;
};

// True when anything (file or directory) is at the path.
bool PathExists(const std::string& path);
// Removes the file; a FileError when that fails.
void RemoveFile(const std::string& path);

} // namespace Tessaro
