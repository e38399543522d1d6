#pragma once
// The real .NET peer for the binary format: the C# twins in mono/ compiled
// with Mono's compiler (once per build: again only when a source is newer),
// run with Mono's runtime.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace MonoPeer {

// __FILE__ may be relative to the build folder (ccache's base_dir), so programs run
// from elsewhere (the benchmarks) name the source tree themselves.
inline std::filesystem::path SourceDir() {
#ifdef STACKPOP_SOURCE_DIR
    return std::filesystem::path(STACKPOP_SOURCE_DIR) / "tests/Tessaro/Persistence/mono";
#else
    return std::filesystem::path(__FILE__).parent_path() / "mono";
#endif
}

// Runs a shell command; its standard output and error together, and its exit status.
inline int Run(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return -1;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The path of the compiled twins, or empty with the reason in `error`.
inline std::filesystem::path Build(const std::filesystem::path& binaryDir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path outDir = binaryDir / "mono-twins";
    // The assembly name comes from the file name, and the records name it: keep it.
    const fs::path exe = outDir / "PersistenceTwins.exe";
    std::error_code ec;
    fs::create_directories(outDir, ec);

    std::string sources;
    bool stale = !fs::exists(exe, ec);
    fs::directory_iterator twins(SourceDir(), ec);
    if (ec) {
        error = "cannot read the C# twins in " + SourceDir().string() + ": " + ec.message();
        return {};
    }
    for (const auto& entry : twins) {
        if (entry.path().extension() != ".cs") continue;
        sources += " " + Quote(entry.path());
        if (!stale && fs::last_write_time(entry.path(), ec) > fs::last_write_time(exe, ec)) stale = true;
    }
    if (!stale) return exe;

    // Test programs may build at the same moment: each compiles on its own and renames into place.
    const fs::path scratch = outDir / ("build-" + std::to_string(::getpid()));
    fs::create_directories(scratch, ec);
    std::string output;
    const int status = Run("mcs -nologo -nowarn:414 -out:" + Quote(scratch / exe.filename()) + sources, output);
    if (status != 0) {
        error = "mcs failed (is mono-mcs installed? scripts/setup.sh installs it): " + output;
        fs::remove_all(scratch, ec);
        return {};
    }
    fs::rename(scratch / exe.filename(), exe, ec);
    fs::remove_all(scratch, ec);
    if (ec) {
        error = "cannot move the compiled twins into place: " + ec.message();
        return {};
    }
    return exe;
}

} // namespace MonoPeer
