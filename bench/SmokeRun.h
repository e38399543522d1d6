#pragma once
// A smoke run (STACKPOP_BENCH_SMOKE set, as the test run does) runs every benchmark
// once, so a benchmark that crashes fails the tests; no timing from it means anything.
#include <benchmark/benchmark.h>

#include <cstdlib>

inline bool SmokeRun() {
    static const bool smoke = std::getenv("STACKPOP_BENCH_SMOKE") != nullptr;
    return smoke;
}

// The iteration count a benchmark fixes for itself, or one in a smoke run.
inline benchmark::IterationCount Runs(benchmark::IterationCount wanted) { return SmokeRun() ? 1 : wanted; }
