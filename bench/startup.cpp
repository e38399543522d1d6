// Whole processes from start to exit, against a minimal C++ program (libstdc++
// only) timed in the same run, so a busy machine shifts both alike:
//   - Help: `stackpop --help` (goal: at most 3 ms, within 4x of the minimal program);
//   - ShowLevel: `stackpop levels show` of one level (the same goals);
//   - HeadlessWin: a headless win of level 1 with a fresh data directory
//     (goal: at most 5 ms, within 4x).
// Each figure is the median of its runs; `ratio` is it over the minimal program's median.
#include "SmokeRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kBuild = STACKPOP_BINARY_DIR;
const fs::path kStackpop = kBuild / "app" / "stackpop";

// Milliseconds from spawning the program to reaping it; negative when it failed.
double TimeProcess(const std::vector<std::string>& arguments) {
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
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The minimal program's median, measured once per run of this benchmark program.
double MinimalMs() {
    static const double ms = [] {
        std::vector<double> runs;
        for (int i = 0; i < (SmokeRun() ? 1 : 60); ++i) runs.push_back(TimeProcess({(kBuild / "bench" / "minimal-cxx-program").string()}));
        return Median(runs);
    }();
    return ms;
}

// Times the command once per iteration (with `prepare` run untimed before each) and
// reports the median and its ratio to the minimal program.
template <class Prepare>
void TimeCommand(benchmark::State& state, const std::vector<std::string>& arguments, Prepare prepare) {
    const double minimal = MinimalMs();
    std::vector<double> runs;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const double ms = TimeProcess(arguments);
        if (ms < 0) {
            state.SkipWithError("the command failed");
            return;
        }
        state.SetIterationTime(ms / 1000);
        runs.push_back(ms);
    }
    const double median = Median(runs);
    state.counters["median_ms"] = median;
    state.counters["minimal_ms"] = minimal;
    state.counters["ratio"] = minimal > 0 ? median / minimal : 0;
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
