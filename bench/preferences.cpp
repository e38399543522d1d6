// Preference store costs: a durable write to the SQLite file, and a read
// served from the in-memory copy.
#include "Platform/Services/Preferences.h"

#include "SmokeRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

} // namespace

BENCHMARK_MAIN();
