// Listener slots against the plainest alternative, a vector of std::function:
// adding 10,000 listeners, and a million value changes told to 1 and to 10.
#include "Tessaro/Reactive/Value.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

constexpr int kAdded = 10000;
constexpr int kChanges = 1000000;

void BM_ValueAdd10000Listeners(benchmark::State& state) {
    // The container is built and destroyed inside the timed loop, so each figure covers setup,
    // 10,000 adds and teardown.
    for (auto _ : state) {
        Value<int> value(0);
        for (int i = 0; i < kAdded; ++i) value.AddChangeListener([](int v) { benchmark::DoNotOptimize(v); });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ValueAdd10000Listeners)->Unit(benchmark::kMillisecond);

void BM_VectorAdd10000Functions(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::function<void(int)>> listeners;
        // No reserve, so the vector's regrowth and the moving of its functions count towards the
        // time.
        for (int i = 0; i < kAdded; ++i) listeners.emplace_back([](int v) { benchmark::DoNotOptimize(v); });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VectorAdd10000Functions)->Unit(benchmark::kMillisecond);

void BM_ValueMillionChanges(benchmark::State& state) {
    Value<int> value(0);
    // One pass adds 1 + 2 + ... + 1,000,000 = 500,000,500,000 per listener, far past the range of
    // an int.
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i) value.AddChangeListener([&sum](int v) { sum += v; });
    for (auto _ : state) {
        // Counting from 1 makes every Set a real change: the first pass starts from 0, later ones
        // from the 1,000,000 left by the pass before.
        for (int i = 1; i <= kChanges; ++i) value.Set(i);
        benchmark::DoNotOptimize(sum);
    }
}
// Each Arg reaches the benchmark as state.range(0), the number of listeners.
BENCHMARK(BM_ValueMillionChanges)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The same work by hand: keep the value, compare, and call each function.
void BM_VectorMillionChanges(benchmark::State& state) {
    std::vector<std::function<void(int)>> listeners;
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i) listeners.emplace_back([&sum](int v) { sum += v; });
    // Declared outside the timed loop so that it carries over between passes, as the Value does
    // above.
    int current = 0;
    for (auto _ : state) {
        for (int i = 1; i <= kChanges; ++i) {
            if (i == current) continue;
            current = i;
            for (const auto& listener : listeners) listener(current);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_VectorMillionChanges)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
