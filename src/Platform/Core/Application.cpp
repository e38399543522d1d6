/*
 * Holds the process-wide name, data folder, assets folder and development flag in one
 * mutex-guarded state. Both folders are worked out from the name and the environment when first
 * asked for, then kept, so the name and the assets fallback must be set before that.
 * DataPathWritable tests the data folder with a real file, unless NoteDataPathWritten has just
 * vouched for the same folder.
 */
#include "Platform/Core/Application.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <system_error>
#include <unistd.h>

namespace Platform {

namespace {
// Built on first use, so a program may name itself from a static initialiser.
struct State {
    // Guards the fields below. It is not recursive, so code holding it must not call the public
    // methods that lock it again.
    std::mutex mutex;
    std::string name;
    std::filesystem::path dataPath;
    std::filesystem::path assetsPath;
    std::filesystem::path assetsFallback;
    bool development = false;
    std::filesystem::path writtenIn; // NoteDataPathWritten's, until the next DataPathWritable
};
State& S() {
    static State state;
    return state;
}

std::filesystem::path ProgramFile() {
    std::error_code ec;
    // Linux exposes the running program as this link; where it cannot be read, the result is empty
    // and callers fall back.
    auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program;
}

// The caller must hold the mutex; Name() would lock it a second time.
std::string NameLocked() {
    if (!S().name.empty()) return S().name;
    std::string fromProgram = ProgramFile().filename().string();
    return fromProgram.empty() ? std::string("app") : fromProgram;
}

// "my-game" reads $MY_GAME_DATA_DIR: a variable name takes letters, digits and '_'.
std::string Variable(const std::string& name, const char* suffix) {
    std::string out;
    for (const char c : name) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        const auto byte = static_cast<unsigned char>(c);
        out += std::isalnum(byte) ? static_cast<char>(std::toupper(byte)) : '_';
    }
    return out + suffix;
}

const char* NonEmptyEnv(const std::string& variable) {
    const char* value = std::getenv(variable.c_str());
    // A variable set to nothing counts as unset, so the next choice is tried.
    return value && *value ? value : nullptr;
}

std::filesystem::path DefaultDataPath(const std::string& name) {
    if (const char* dir = NonEmptyEnv(Variable(name, "_DATA_DIR"))) return dir;
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / name;
    if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local" / "share" / name;
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    // An empty path means no place was found. DataPath then keeps nothing and tries again at the
    // next call.
    if (ec || here.empty()) return {};
    return here / ("." + name);
}

// An installed program finds its assets beside its own install prefix, wherever
// it is started from.
std::filesystem::path DefaultAssetsPath(const std::string& name, const std::filesystem::path& fallback) {
    if (const char* dir = NonEmptyEnv(Variable(name, "_ASSETS_DIR"))) return dir;
    const auto program = ProgramFile();
    if (!program.empty()) {
        // For a program at /opt/game/bin/mygame named "mygame" this gives /opt/game/share/mygame.
        const auto installed = (program.parent_path() / ".." / "share" / name).lexically_normal();
        std::error_code ec;
        // The overload with an error code does not throw; a folder that cannot be examined counts
        // as missing.
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return fallback.empty() ? std::filesystem::path("assets") : fallback;
}

// A fresh name each time, so a file planted under a fixed name is never touched.
std::string ProbeName() {
    std::random_device device;
    return ".write-test-" + std::to_string(::getpid()) + "-" + std::to_string(device());
}
} // namespace

void Application::SetName(std::string name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.name = std::move(name);
}

std::string Application::Name() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return NameLocked();
}

std::filesystem::path Application::DataPath() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Kept from here on: a later SetName no longer moves the folder, while SetDataPath with an
    // empty path makes the next call choose again.
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath(NameLocked());
    return s.dataPath;
}

void Application::NoteDataPathWritten() {
    // Must come before the lock, because DataPath takes the same mutex.
    std::filesystem::path dir = DataPath();
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.writtenIn = std::move(dir);
}

Status Application::DataPathWritable() {
    const std::filesystem::path dir = DataPath();
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        // The note counts for one call and one folder. It is cleared even when it does not match,
        // so a later call does a real test again.
        const bool justWritten = !dir.empty() && s.writtenIn == dir;
        s.writtenIn.clear();
        if (justWritten) return {};
    }
    if (dir.empty()) {
        // Name() locks the mutex, which the block above has released by now.
        const std::string name = Name();
        return Failure{"no data directory: none of $" + Variable(name, "_DATA_DIR") +
                       ", an absolute $XDG_DATA_HOME and $HOME is set, and there is no working directory"};
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return Failure{ec.message()};
        // Looks once more, since the path must really be a folder before a probe goes into it.
        if (!std::filesystem::is_directory(dir, ec)) return Failure{"not a directory"};
    }
    // Permission bits do not tell for root or read-only mounts: try a write, on a
    // name nobody else holds, following no link, and remove only what we made.
    for (int attempt = 0;; ++attempt) {
        const std::filesystem::path probe = dir / ProbeName();
        // O_EXCL makes the call fail if the name exists, so the file unlinked below is one created
        // here.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return {};
        }
        // Only a name clash is worth another try, with a fresh name, up to nine tries in all.
        // Other errors, such as a read-only mount, are reported at once.
        if (errno != EEXIST || attempt == 8) return Failure{std::strerror(errno)};
    }
}

void Application::SetDataPath(std::filesystem::path path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.dataPath = std::move(path);
}

bool Application::IsDevelopment() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.development;
}

void Application::SetDevelopment(bool on) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.development = on;
}

std::filesystem::path Application::AssetsPath() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Kept like the data path, so SetAssetsFallback has no effect after this unless the path is
    // set back to empty.
    if (s.assetsPath.empty()) s.assetsPath = DefaultAssetsPath(NameLocked(), s.assetsFallback);
    return s.assetsPath;
}

void Application::SetAssetsPath(std::filesystem::path path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.assetsPath = std::move(path);
}

void Application::SetAssetsFallback(std::filesystem::path path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.assetsFallback = std::move(path);
}

} // namespace Platform
