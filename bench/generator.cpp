// How fast levels are made: the levels past the shipped set, one at a time as
// a device makes them, and a large set of distinct proven levels on one core.
#include "Project/Game/LevelLibrary.h"
#include "Project/Levels/Generator.h"
#include "Project/Levels/LevelIndex.h"

#include "Platform/Core/Application.h"

#include "SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <set>

using namespace Levels;

namespace {

std::set<uint64_t> ShippedForms() {
    std::set<uint64_t> forms;
    if (auto index = LoadLevelIndex(Platform::Application::AssetsPath() / "levels"))
        for (const LevelIndexEntry& entry : *index) forms.insert(entry.form);
    return forms;
}

// Level 1001 onwards, each proven and measured as the game makes it.
void BM_LevelPastTheShippedSet(benchmark::State& state) {
    const std::set<uint64_t> forms = ShippedForms();
    int index = 1000;
    double slowest = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        LevelData level = LevelLibrary::MadeLevel(index++, forms);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        benchmark::DoNotOptimize(level);
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_LevelPastTheShippedSet)->Unit(benchmark::kMillisecond)->Iterations(Runs(10));

// Distinct proven levels along the whole curve, one thread, with no measuring.
void BM_TenThousandDistinctProvenLevels(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    size_t made = 0;
    double seconds = 0;
    for (auto _ : state) {
        GeneratorOptions options;
        options.count = count;
        options.quick = true;
        const auto begin = std::chrono::steady_clock::now();
        GenerationReport report = GenerateLevels(options);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::set<uint64_t> forms;
        for (const GeneratedLevel& level : report.levels) forms.insert(level.form);
        made = forms.size();
    }
    state.counters["distinct"] = static_cast<double>(made);
    state.counters["levels_per_s"] = seconds > 0 ? static_cast<double>(made) / seconds : 0;
    state.counters["seconds"] = seconds;
}
// A smoke run makes a handful, so the tests only see that it runs.
BENCHMARK(BM_TenThousandDistinctProvenLevels)->Arg(SmokeRun() ? 20 : 10'000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
