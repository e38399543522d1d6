// Preference store costs: a write to the SQLite file, a durable commit, a read
// served from the in-memory copy, and the fsyncs of a whole level-1 win.
#include "Platform/Services/Preferences.h"

#include "SmokeRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Platform;

namespace {

// A store file of the game's size (a handful of keys) in the build tree.
class StoreFile {
public:
    StoreFile() {
        dir_ = std::filesystem::path(STACKPOP_BINARY_DIR) / ("bench-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        Preferences::OpenFile(dir_ / "prefs.sqlite");
        Preferences::SetInt("Level", 12);
        Preferences::SetInt("Money", 340);
        Preferences::SetInt("Tutorial", 1);
        Preferences::SetInt("Sounds", 1);
        Preferences::SetInt("Vibrations", 1);
    }
    ~StoreFile() {
        Preferences::UseMemory();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

void DurableWriteInt(benchmark::State& state) {
    StoreFile file;
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Preferences::SetInt("Money", ++value);
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(DurableWriteInt)->Iterations(Runs(2000));

void DurableWriteString(benchmark::State& state) {
    StoreFile file;
    int value = 0;
    for (auto _ : state) Preferences::SetString("Name", "player-" + std::to_string(++value));
}
BENCHMARK(DurableWriteString)->Iterations(Runs(2000));

void CachedReadInt(benchmark::State& state) {
    StoreFile file;
    const std::string key = "Money";
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt(key, 0));
}
BENCHMARK(CachedReadInt);

void CachedReadMissingKey(benchmark::State& state) {
    StoreFile file;
    const std::string key = "NotStored";
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt(key, 1));
}
BENCHMARK(CachedReadMissingKey);

// The progress of a win: the change that must survive a power cut, one fsync.
void DurableCommitOfAWin(benchmark::State& state) {
    StoreFile file;
    std::vector<double> micros;
    int level = 12;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Preferences::Commit(PreferenceChanges().SetInt("Level", ++level).SetInt("PendingReward", 6).Durable());
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(DurableCommitOfAWin)->Iterations(200);

// The fsyncs of a whole headless process winning the first level on a store
// that exists (open, first move, win, collect, close), counted by strace.
// Goal: one, for the win; none at open or close.
void FsyncsOfALevelOneWin(benchmark::State& state) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0) {
        state.SkipWithError("strace is not installed");
        return;
    }
    const auto dir = std::filesystem::path(STACKPOP_BINARY_DIR) / ("bench-fsyncs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir / "win.txt") << "tap B\ntap A\nwait 3\nbutton collect\nwait 2\n";
        std::ofstream(dir / "nothing.txt") << "state\n";
    }
    const std::string exe = std::string(STACKPOP_BINARY_DIR) + "/app/stackpop";
    const std::string data = (dir / "data").string();
    long fsyncs = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "data");
        // The player's store as a previous run left it.
        const std::string first = "'" + exe + "' play --headless --data-dir '" + data + "' --script '" +
                                  (dir / "nothing.txt").string() + "' >/dev/null 2>&1";
        const std::string traced = "strace -f -qq -o '" + (dir / "trace").string() + "' -e trace=fsync,fdatasync '" + exe +
                                   "' play --headless --data-dir '" + data + "' --script '" + (dir / "win.txt").string() +
                                   "' >/dev/null 2>&1";
        if (std::system(first.c_str()) != 0 || std::system(traced.c_str()) != 0) {
            state.SkipWithError("stackpop failed");
            break;
        }
        std::ifstream trace(dir / "trace");
        fsyncs = 0;
        for (std::string line; std::getline(trace, line);)
            if (line.find("fsync(") != std::string::npos || line.find("fdatasync(") != std::string::npos) ++fsyncs;
    }
    state.counters["fsyncs"] = static_cast<double>(fsyncs);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(FsyncsOfALevelOneWin)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
