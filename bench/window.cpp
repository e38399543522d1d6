// The window under Xvfb with Mesa's software renderer. The X server is pinned to
// two CPUs, and so is the game unless a figure says otherwise:
//   - StartToFirstFrame: from starting the program to its first frame on screen
//     (goal: a median of at most 150 ms), against a minimal SDL + OpenGL program
//     (bench/reference/MinimalWindow.cpp) started in turn with it, as a ratio;
//   - FrameTimesWhileBallsFly/N: the median and 99th-percentile frame time at
//     1080 x 1920 while runs of balls jump between six tubes, and the median
//     count of heap allocations per frame (goal: at most 40), with the share
//     the game's own code asked for (the rest is Mesa's, X's and SDL's). N = -1
//     is the renderer as a player's machine runs it: llvmpipe picks its own thread
//     count (one per CPU) and the game is not pinned (goal: 60 frames a second
//     held, so 16.7 ms). N >= 0 is the game on the X server's two CPUs with
//     llvmpipe rasterising on N threads (LP_NUM_THREADS; 0 draws on the
//     program's own thread): how the frame fares on a small machine;
//   - FrameTimesWhileTheMapFlings: the median and 99th-percentile frame time at
//     540 x 960 while the level map, 1,200 entries long, is flung up and down
//     (goal: 60 frames a second held).
// All start the real program; the window reports its timings on standard error
// when STACKPOP_FRAME_STATS is set.
#include "SmokeRun.h"

#include "Platform/Services/Preferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Six tubes in a row: three runs of three balls and three empty tubes, four slots each,
// so a run can go back and forth for as long as the moves last.
constexpr const char* kLevel = R"({
  "name": "Juggling",
  "moveCount": 999,
  "matchCount": 4,
  "containers": [
    { "name": "A", "position": [-3.75, 0, 0], "startTypes": ["Red", "Red", "Red"], "blockers": [], "canEmpty": false },
    { "name": "B", "position": [-2.25, 0, 0], "startTypes": [], "blockers": [], "canEmpty": false },
    { "name": "C", "position": [-0.75, 0, 0], "startTypes": ["Blue", "Blue", "Blue"], "blockers": [], "canEmpty": false },
    { "name": "D", "position": [0.75, 0, 0], "startTypes": [], "blockers": [], "canEmpty": false },
    { "name": "E", "position": [2.25, 0, 0], "startTypes": ["Yellow", "Yellow", "Yellow"], "blockers": [], "canEmpty": false },
    { "name": "F", "position": [3.75, 0, 0], "startTypes": [], "blockers": [], "canEmpty": false }
  ]
})";

struct Setup {
    fs::path dir, levels, script, mapScript;
    std::string display;
    pid_t xvfb = -1;
    cpu_set_t cpus;
    bool ok = false;
};

std::optional<fs::path> Find(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

// The first two CPUs this process may run on.
cpu_set_t TwoCpus() {
    cpu_set_t allowed, two;
    CPU_ZERO(&two);
    sched_getaffinity(0, sizeof allowed, &allowed);
    constexpr size_t kCpuSlots = CPU_SETSIZE;
    for (size_t cpu = 0, taken = 0; cpu < kCpuSlots && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    return two;
}

Setup& Shared() {
    static Setup setup = [] {
        Setup s;
        s.cpus = TwoCpus();
        s.dir = fs::temp_directory_path() / ("stackpop-bench-window-" + std::to_string(getpid()));
        fs::remove_all(s.dir);
        s.levels = s.dir / "levels";
        fs::create_directories(s.levels);
        std::ofstream(s.levels / "001.json") << kLevel;
        s.script = s.dir / "juggle.txt";
        std::ofstream script(s.script);
        // A smoke run only shows that the program still plays: one round.
        for (int round = 0; round < (SmokeRun() ? 1 : 8); ++round) {
            for (const char* pair : {"AB", "CD", "EF"}) {
                bool back = round % 2 == 1;
                script << "tap " << pair[back ? 1 : 0] << "\ntap " << pair[back ? 0 : 1] << "\n";
            }
            script << "wait 0.6\n";
        }
        // On the 540 x 960 window (drawable pixels): open the map, then flick it
        // either way and let each fling run out.
        s.mapScript = s.dir / "fling.txt";
        std::ofstream fling(s.mapScript);
        fling << "button levels\nframes 10\n";
        for (int round = 0; round < 6; ++round)
            fling << "drag 270 " << (round % 2 ? 200 : 760) << " 0 " << (round % 2 ? 560 : -560) << " 3\nframes 40\n";
        std::optional<fs::path> xvfb = Find("Xvfb");
        if (!xvfb) return s;
        int channel[2];
        if (pipe(channel) != 0) return s;
        const std::string fd = std::to_string(channel[1]);
        s.xvfb = fork();
        if (s.xvfb == 0) {
            sched_setaffinity(0, sizeof s.cpus, &s.cpus);
            int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            close(channel[0]);
            execl(xvfb->c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1088x1920x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(channel[1]);
        std::string number;
        pollfd p{channel[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 10000) > 0 && read(channel[0], &c, 1) == 1 && c != '\n') number += c;
        close(channel[0]);
        if (number.empty()) return s;
        s.display = ":" + number;
        s.ok = true;
        return s;
    }();
    // Registered once the set-up is complete, so it runs before the set-up is destroyed.
    static const bool cleanUp = std::atexit([] {
        Setup& shared = Shared();
        if (shared.xvfb > 0) {
            kill(shared.xvfb, SIGTERM);
            waitpid(shared.xvfb, nullptr, 0);
        }
        fs::remove_all(shared.dir);
    }) == 0;
    (void)cleanUp;
    return setup;
}

struct Launch {
    double firstFrameMs = -1; // since just before the program was started
    std::string errors;
    int status = -1;
};

// Starts a program and reads its standard error to the end. `rasterThreads` below
// zero leaves llvmpipe its own thread count and the program free to use every CPU;
// else the program runs on the two CPUs with that many raster threads.
Launch Run(std::vector<std::string> args, int rasterThreads) {
    Setup& s = Shared();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    const bool pinned = rasterThreads >= 0;
    env.insert(env.end(), {"DISPLAY=" + s.display, "STACKPOP_FRAME_STATS=1", "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"});
    if (pinned) env.push_back("LP_NUM_THREADS=" + std::to_string(rasterThreads));
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer must come first in a program's libraries, so its builds count nothing.
    env.push_back(std::string("LD_PRELOAD=") + STACKPOP_ALLOCATION_COUNTER);
#endif
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Launch result;
    int err[2];
    if (pipe(err) != 0) return result;
    const Clock::time_point started = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (pinned) sched_setaffinity(0, sizeof s.cpus, &s.cpus);
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(err[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(err[0], buffer, sizeof buffer)) > 0) {
        result.errors.append(buffer, static_cast<size_t>(n));
        if (result.firstFrameMs < 0 && result.errors.find("first frame drawn") != std::string::npos)
            result.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Starts the game. `currentLevel`: the stored level the program starts on (0-based).
Launch Play(const std::vector<std::string>& extra, int rasterThreads = 2, int currentLevel = 0) {
    Setup& s = Shared();
    fs::path data = s.dir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    if (currentLevel > 0) {
        Platform::Preferences::OpenFile(data / "prefs.sqlite");
        Platform::Preferences::SetInt("Level", currentLevel);
        Platform::Preferences::SetInt("Tutorial", 1);
        Platform::Preferences::UseMemory();
    }
    std::vector<std::string> args = {fs::path(STACKPOP_BINARY_DIR) / "app" / "stackpop", "play", "--window", "--levels",
                                     s.levels.string(), "--data-dir", data.string(), "--verbose"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args, rasterThreads);
}

double Figure(const std::string& text, const char* label) {
    size_t at = text.find(label);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + std::strlen(label));
}

void StartToFirstFrame(benchmark::State& state) {
    if (!Shared().ok) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    std::vector<double> firstFrames, minimalFrames;
    const std::string minimal = (fs::path(STACKPOP_BINARY_DIR) / "bench" / "minimal-window-program").string();
    for (auto _ : state) {
        Launch run = Play({"--frames", "0"});
        if (run.status != 0 || run.firstFrameMs < 0) {
            state.SkipWithError(("the window did not start: " + run.errors).c_str());
            return;
        }
        // In turn with the game, so both see the same load.
        Launch reference = Run({minimal}, 2);
        if (reference.status != 0 || reference.firstFrameMs < 0) {
            state.SkipWithError(("the minimal window program did not start: " + reference.errors).c_str());
            return;
        }
        state.SetIterationTime(run.firstFrameMs / 1000.0);
        firstFrames.push_back(run.firstFrameMs);
        minimalFrames.push_back(reference.firstFrameMs);
    }
    std::sort(firstFrames.begin(), firstFrames.end());
    std::sort(minimalFrames.begin(), minimalFrames.end());
    const double median = firstFrames[firstFrames.size() / 2], minimalMedian = minimalFrames[minimalFrames.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["minimal_ms"] = minimalMedian;
    state.counters["ratio"] = median / minimalMedian;
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(9));

void FrameTimesWhileBallsFly(benchmark::State& state) {
    if (!Shared().ok) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    for (auto _ : state) {
        Launch run = Play({"--script", Shared().script.string(), "--size", "1080x1920"}, static_cast<int>(state.range(0)));
        double median = Figure(run.errors, " median "), p99 = Figure(run.errors, "99th percentile ");
        if (run.status != 0 || median < 0 || p99 < 0) {
            state.SkipWithError(("no frame times: " + run.errors).c_str());
            return;
        }
        state.SetIterationTime(median / 1000.0);
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = p99;
        state.counters["frames"] = Figure(run.errors, "frame times: ");
        state.counters["allocations"] = Figure(run.errors, "allocations per frame: median ");
        state.counters["own_allocations"] = Figure(run.errors, "allocations per frame by the program itself: median ");
    }
}
BENCHMARK(FrameTimesWhileBallsFly)
    ->Apply([](benchmark::internal::Benchmark* b) {
        b->Arg(-1);
        if (!SmokeRun()) b->Arg(2)->Arg(1)->Arg(0);
    })
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void FrameTimesWhileTheMapFlings(benchmark::State& state) {
    if (!Shared().ok) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    // 1,195 levels reached: the map lists them and the five endless ones after.
    constexpr int kCurrent = 1194;
    for (auto _ : state) {
        Launch run = Play({"--script", Shared().mapScript.string(), "--size", "540x960"}, 2, kCurrent);
        double median = Figure(run.errors, " median "), p99 = Figure(run.errors, "99th percentile ");
        if (run.status != 0 || median < 0 || p99 < 0) {
            state.SkipWithError(("no frame times: " + run.errors).c_str());
            return;
        }
        state.SetIterationTime(median / 1000.0);
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = p99;
        state.counters["frames"] = Figure(run.errors, "frame times: ");
    }
}
BENCHMARK(FrameTimesWhileTheMapFlings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
