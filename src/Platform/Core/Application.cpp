#include "Platform/Core/Application.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

// The source tree's assets, for programs run from the build tree.
#ifndef STACKPOP_ASSETS_DIR
#define STACKPOP_ASSETS_DIR "assets"
#endif
// Where an installed program's assets lie, relative to the program's folder.
#ifndef STACKPOP_INSTALLED_ASSETS_DIR
#define STACKPOP_INSTALLED_ASSETS_DIR "../share/stackpop"
#endif

namespace Platform {

namespace {
std::mutex g_mutex;
std::filesystem::path g_dataPath;
std::filesystem::path g_assetsPath;
bool g_development = false;

std::filesystem::path DefaultDataPath() {
    if (const char* dir = std::getenv("STACKPOP_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "stackpop";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "stackpop";
    return std::filesystem::current_path() / ".stackpop";
}

// An installed program finds its assets beside its own install prefix, wherever
// it is started from; one run from the build tree falls back to the sources.
std::filesystem::path DefaultAssetsPath() {
    if (const char* dir = std::getenv("STACKPOP_ASSETS_DIR"); dir && *dir) return dir;
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = (program.parent_path() / STACKPOP_INSTALLED_ASSETS_DIR).lexically_normal();
        if (std::filesystem::is_directory(installed / "levels", ec)) return installed;
    }
    return STACKPOP_ASSETS_DIR;
}
} // namespace

std::filesystem::path Application::DataPath() {
    std::lock_guard lock(g_mutex);
    if (g_dataPath.empty()) g_dataPath = DefaultDataPath();
    std::error_code ec;
    std::filesystem::create_directories(g_dataPath, ec);
    return g_dataPath;
}

std::string Application::DataPathProblem() {
    const std::filesystem::path dir = DataPath();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return ec.message();
        if (!std::filesystem::is_directory(dir, ec)) return "not a directory";
    }
    // Permission bits do not tell for root or read-only mounts: try a write.
    const std::filesystem::path probe = dir / ".write-test";
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (file == nullptr) return std::strerror(errno);
    std::fclose(file);
    std::filesystem::remove(probe, ec);
    return {};
}

void Application::SetDataPath(std::filesystem::path path) {
    std::lock_guard lock(g_mutex);
    g_dataPath = std::move(path);
}

bool Application::IsDevelopment() {
    std::lock_guard lock(g_mutex);
    return g_development;
}

void Application::SetDevelopment(bool on) {
    std::lock_guard lock(g_mutex);
    g_development = on;
}

std::filesystem::path Application::AssetsPath() {
    std::lock_guard lock(g_mutex);
    if (g_assetsPath.empty()) g_assetsPath = DefaultAssetsPath();
    return g_assetsPath;
}

void Application::SetAssetsPath(std::filesystem::path path) {
    std::lock_guard lock(g_mutex);
    g_assetsPath = std::move(path);
}

} // namespace Platform
