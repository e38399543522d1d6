// Our binary saver's formatter against Mono's BinaryFormatter on the same
// record: a few dozen fields, a list of 10,000 integers and nested records.
// Both save to and load from memory; the Mono side runs as a subprocess that
// times itself after warming up. Each side counts its best batch (Mono: of
// five; ours: of five repetitions), so that a busy machine skews neither. The
// summary line gives the ratio (target: ours at least 20 times faster at save
// plus load).
#include "../tests/Tessaro/Persistence/MonoPeer.h"
#include "../tests/Tessaro/Persistence/TwinRecords.h"

#include "Tessaro/Persistence/Record.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <sstream>

namespace {

struct MonoTimes {
    double saveNs = 0;
    double loadNs = 0;
    std::string error;
};

const MonoTimes& Mono() {
    static const MonoTimes times = [] {
        MonoTimes result;
        const auto exe = MonoPeer::Build(STACKPOP_BINARY_DIR, result.error);
        if (exe.empty()) return result;
        std::string output;
        if (MonoPeer::Run("mono " + MonoPeer::Quote(exe) + " bench 1000", output) != 0) {
            result.error = "mono bench failed: " + output;
            return result;
        }
        std::istringstream lines(output);
        std::string key;
        double value = 0;
        while (lines >> key >> value) {
            if (key == "save_ns") result.saveNs = value;
            if (key == "load_ns") result.loadNs = value;
        }
        if (result.saveNs <= 0 || result.loadNs <= 0) result.error = "unexpected mono output: " + output;
        return result;
    }();
    return times;
}

// Best per-iteration time over the repetitions of each of our benchmarks.
double g_oursSaveNs = 0, g_oursLoadNs = 0, g_oursSaveLoadNs = 0;

void KeepBest(double& best, const benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    const double perIteration = elapsed.count() / static_cast<double>(state.iterations());
    if (best == 0 || perIteration < best) best = perIteration;
}

void BM_Ours_Save(benchmark::State& state) {
    const Twins::Bench record = Twins::Bench::Canonical();
    std::size_t size = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto bytes = Tessaro::Nrbf::Serialize(record);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    KeepBest(g_oursSaveNs, state, start);
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_Ours_Load(benchmark::State& state) {
    const auto bytes = Tessaro::Nrbf::Serialize(Twins::Bench::Canonical());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto record = Tessaro::Nrbf::Deserialize<Twins::Bench>(bytes);
        benchmark::DoNotOptimize(record.history.data());
    }
    KeepBest(g_oursLoadNs, state, start);
}

void BM_Ours_SaveLoad(benchmark::State& state) {
    const Twins::Bench record = Twins::Bench::Canonical();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto bytes = Tessaro::Nrbf::Serialize(record);
        auto back = Tessaro::Nrbf::Deserialize<Twins::Bench>(bytes);
        benchmark::DoNotOptimize(back.history.data());
    }
    KeepBest(g_oursSaveLoadNs, state, start);
    const MonoTimes& mono = Mono();
    if (mono.error.empty()) state.counters["mono_over_ours"] = (mono.saveNs + mono.loadNs) / g_oursSaveLoadNs;
}

// Reports the time Mono measured for itself, one figure per iteration.
void BM_Mono_SaveLoad(benchmark::State& state) {
    const MonoTimes& mono = Mono();
    if (!mono.error.empty()) {
        state.SkipWithError(mono.error.c_str());
        return;
    }
    for (auto _ : state) state.SetIterationTime((mono.saveNs + mono.loadNs) * 1e-9);
    state.counters["save_us"] = mono.saveNs / 1000;
    state.counters["load_us"] = mono.loadNs / 1000;
}

BENCHMARK(BM_Ours_Save)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_Ours_Load)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_Ours_SaveLoad)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_Mono_SaveLoad)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const MonoTimes& mono = Mono();
    if (!mono.error.empty()) {
        std::printf("persistence: Mono formatter not measured: %s\n", mono.error.c_str());
    } else if (g_oursSaveLoadNs > 0) {
        const double monoNs = mono.saveNs + mono.loadNs;
        std::printf("persistence, best batches: ours save %.1f us + load %.1f us, together %.1f us; "
                    "Mono BinaryFormatter save %.1f us + load %.1f us = %.1f us; ours %.1fx faster at save plus load (target 20x)\n",
                    g_oursSaveNs / 1000, g_oursLoadNs / 1000, g_oursSaveLoadNs / 1000, mono.saveNs / 1000,
                    mono.loadNs / 1000, monoNs / 1000, monoNs / g_oursSaveLoadNs);
    }
    return 0;
}
