// Whole processes from start to exit, against a minimal C++ program (libstdc++
// only) run just before each of them, so a busy machine shifts both alike:
//   - Help: `stackpop --help` (goal: at most 3 ms, within 4x of the minimal program);
//   - ShowLevel: `stackpop levels show` of one level (the same goals);
//   - HeadlessWin: a headless win of level 1 on a store that holds a game not
//     yet won, as every start after the first finds it (goal: at most 5 ms, within 4x);
//   - HeadlessWinFirstRun: the same win with no data directory at all, so the
//     folder, the store and its log are made (and synced) first: a player's very
//     first start, paid once.
// Each figure is the median of its runs; `ratio` is it over the minimal program's median.
// Every program runs on the one CPU the benchmark started on: left to roam, a
// process of a few milliseconds is now and then moved between CPUs mid-run, and
// the medians swung by a third from one run of the benchmark to the next.
// `cpu_ms` is the median of the process's own CPU time (user and system, from the
// kernel's account of the reaped child): what the program costs, without the time it
// waits for the disk (a win's fsync) or for a core on a busy machine.
#include "SmokeRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kBuild = STACKPOP_BINARY_DIR;
const fs::path kStackpop = kBuild / "app" / "stackpop";

struct ProcessTime {
    double wallMs = -1; // negative when the program failed
    double cpuMs = 0;
};

double Milliseconds(const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; }

// From spawning the program to reaping it.
ProcessTime TimeProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {ms, Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Keeps this process, and so every program it starts, on the CPU it runs on now.
void StayOnThisCpu() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<size_t>(cpu), &one);
    sched_setaffinity(0, sizeof one, &one);
}

// Times the command once per iteration (with `prepare` run untimed before each) and
// reports the median and its ratio to the minimal program. The minimal program runs
// just before each run of the command, so the two see the same load: on a shared
// machine the load drifts within seconds, and a yardstick timed once at the start
// made the ratio swing by half.
template <class Prepare>
void TimeCommand(benchmark::State& state, const std::vector<std::string>& arguments, Prepare prepare) {
    StayOnThisCpu();
    const std::vector<std::string> minimalProgram{(kBuild / "bench" / "minimal-cxx-program").string()};
    std::vector<double> runs, cpu, minimal;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        const ProcessTime yardstick = TimeProcess(minimalProgram);
        state.ResumeTiming();
        const ProcessTime time = TimeProcess(arguments);
        if (time.wallMs < 0 || yardstick.wallMs < 0) {
            state.SkipWithError(time.wallMs < 0 ? "the command failed" : "the minimal program failed");
            return;
        }
        state.SetIterationTime(time.wallMs / 1000);
        runs.push_back(time.wallMs);
        cpu.push_back(time.cpuMs);
        minimal.push_back(yardstick.wallMs);
    }
    const double median = Median(runs);
    const double yardstick = Median(minimal);
    state.counters["median_ms"] = median;
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["minimal_ms"] = yardstick;
    state.counters["ratio"] = yardstick > 0 ? median / yardstick : 0;
}

void Help(benchmark::State& state) {
    TimeCommand(state, {kStackpop.string(), "--help"}, [] {});
}
BENCHMARK(Help)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(60));

void ShowLevel(benchmark::State& state) {
    TimeCommand(state, {kStackpop.string(), "levels", "show", (fs::path(STACKPOP_SOURCE_DIR) / "assets/levels/0001.json").string()},
                [] {});
}
BENCHMARK(ShowLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(60));

void SyncToDisk(const fs::path& folder) {
    std::vector<fs::path> paths{folder};
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) paths.push_back(entry.path());
    for (const fs::path& path : paths) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        fsync(fd);
        close(fd);
    }
}

// A folder with the win's script, and the data directory the win plays in.
struct WinFolder {
    fs::path dir = fs::temp_directory_path() / ("stackpop-bench-startup-" + std::to_string(getpid()));
    fs::path data = dir / "data";
    std::vector<std::string> command;

    WinFolder() {
        fs::create_directories(dir);
        std::ofstream(dir / "win.txt") << "tap A\ntap B\nwait 3\nstate\n";
        command = {kStackpop.string(), "play", "--headless", "--data-dir", data.string(), "--script", (dir / "win.txt").string()};
    }
    ~WinFolder() { fs::remove_all(dir); }
};

void HeadlessWin(benchmark::State& state) {
    WinFolder folder;
    // The store as a first look at level 1 leaves it: made, played, not won.
    const fs::path stored = folder.dir / "stored";
    std::ofstream(folder.dir / "look.txt") << "state\n";
    if (TimeProcess({kStackpop.string(), "play", "--headless", "--data-dir", stored.string(), "--script",
                     (folder.dir / "look.txt").string()})
            .wallMs < 0) {
        state.SkipWithError("the store could not be made");
        return;
    }
    TimeCommand(state, folder.command, [&] {
        fs::remove_all(folder.data);
        fs::copy(stored, folder.data, fs::copy_options::recursive);
        // On the disk, as a store left by an earlier day is: else the win's one
        // sync would also write out the copy.
        SyncToDisk(folder.data);
    });
}
BENCHMARK(HeadlessWin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(40));

void HeadlessWinFirstRun(benchmark::State& state) {
    WinFolder folder;
    TimeCommand(state, folder.command, [&] { fs::remove_all(folder.data); });
}
BENCHMARK(HeadlessWinFirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(40));

} // namespace

BENCHMARK_MAIN();
