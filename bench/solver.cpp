// The level tools' speed: proving the whole shipped set winnable (target: at
// most 2 s on one core) and the solver's pace on the hardest shipped level
// (target: at least 1 million boards expanded per second).
#include "Platform/Core/Application.h"
#include "Project/Levels/LevelCheck.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/Solver.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace Levels;

std::filesystem::path ShippedSet() {
    return Platform::Application::AssetsPath() / "levels";
}

// The level whose proof takes the solver the most boards.
const LevelData& HardestLevel() {
    static const LevelData hardest = [] {
        auto levels = LoadLevelSet(ShippedSet());
        LevelData best;
        uint64_t most = 0;
        for (const LevelData& level : levels.Value()) {
            SolveResult result = Solve(level);
            if (result.statesExpanded >= most) {
                most = result.statesExpanded;
                best = level;
            }
        }
        return best;
    }();
    return hardest;
}

// What `stackpop levels check` does: read every file, solve, replay the stored play.
void BM_CheckShippedSet(benchmark::State& state) {
    size_t levels = 0;
    for (auto _ : state) {
        auto set = LoadLevelSet(ShippedSet());
        if (!set) {
            state.SkipWithError(set.Error().c_str());
            return;
        }
        int passing = 0;
        for (const LevelData& level : *set) passing += CheckLevel(level).Passes(level) ? 1 : 0;
        benchmark::DoNotOptimize(passing);
        levels = set->size();
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_CheckShippedSet)->Unit(benchmark::kMillisecond);

void SolveHardest(benchmark::State& state, bool useBound) {
    const LevelData& level = HardestLevel();
    SolveOptions options;
    options.useBound = useBound;
    uint64_t expanded = 0, examined = 0;
    int fewest = 0;
    for (auto _ : state) {
        SolveResult result = Solve(level, options);
        expanded += result.statesExpanded;
        examined += result.boardsExamined;
        fewest = result.fewestMoves;
    }
    state.SetLabel(level.source.empty() ? level.name : std::filesystem::path(level.source).filename().string());
    state.counters["expanded/s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
    state.counters["examined/s"] = benchmark::Counter(static_cast<double>(examined), benchmark::Counter::kIsRate);
    state.counters["fewest"] = fewest;
}

void BM_SolveHardestLevel(benchmark::State& state) {
    SolveHardest(state, true);
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMicrosecond);

// Without the bound: every board closer than the answer, the raw pace of the search.
void BM_SolveHardestLevelBreadthFirst(benchmark::State& state) {
    SolveHardest(state, false);
}
BENCHMARK(BM_SolveHardestLevelBreadthFirst)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
