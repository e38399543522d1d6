// Whole processes from start to exit, against a minimal C++ program (libstdc++
// only) run just before each of them, so a busy machine shifts both alike:
//   - Help: `stackpop --help` (goal: at most 3 ms, within 4x of the minimal program);
//   - ShowLevel: `stackpop levels show` of one level (the same goals);
//   - HeadlessWin: a headless win of level 1 with a fresh data directory
//     (goal: at most 5 ms, within 4x).
// Each figure is the median of its runs; `ratio` is it over the minimal program's median.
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

// Times the command once per iteration (with `prepare` run untimed before each) and
// reports the median and its ratio to the minimal program. The minimal program runs
// just before each run of the command, so the two see the same load: on a shared
// machine the load drifts within seconds, and a yardstick timed once at the start
// made the ratio swing by half.
template <class Prepare>
void TimeCommand(benchmark::State& state, const std::vector<std::string>& arguments, Prepare prepare) {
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

void HeadlessWin(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("stackpop-bench-startup-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "win.txt") << "tap A\ntap B\nwait 3\nstate\n";
    const fs::path data = dir / "data";
    TimeCommand(state, {kStackpop.string(), "play", "--headless", "--data-dir", data.string(), "--script", (dir / "win.txt").string()},
                [&] { fs::remove_all(data); });
    fs::remove_all(dir);
}
BENCHMARK(HeadlessWin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(40));

} // namespace

BENCHMARK_MAIN();
