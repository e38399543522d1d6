// Engine hot paths: tween updates and handle liveness tests.
#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Platform;

// 10,000 tweens running at once on their own transforms, one frame each iteration.
static void BM_TenThousandTweensOneFrame(benchmark::State& state) {
    Engine::Reset();
    std::vector<Transform*> targets;
    for (int i = 0; i < 10000; ++i) targets.push_back(&GameObject::Create("t").GetTransform());
    auto restart = [&] {
        for (size_t i = 0; i < targets.size(); ++i) {
            // Mixes three kinds of tween so that one frame covers a plain move, a scale and a
            // single-axis move with different easings: 3,334 of the first and 3,333 of each other
            // kind.
            switch (i % 3) {
            case 0: Tweens::LocalMove(*targets[i], {1, 2, 3}, 1000.0f); break;
            case 1: Tweens::Scale(*targets[i], 2.0f, 1000.0f).SetEase(Ease::OutBack); break;
            default: Tweens::LocalMoveY(*targets[i], 5.0f, 1000.0f).SetEase(Ease::InOutSine); break;
            }
        }
    };
    // Started once, outside the timed loop. At 1/60 a tick, a duration of 1000 lasts about 60,000
    // iterations, so tweens do not finish early in the run.
    restart();
    for (auto _ : state) {
        Tweens::Tick(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    // Must be read before the reset below; it shows how many tweens were still running when the
    // loop ended.
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
    Engine::Reset();
}
BENCHMARK(BM_TenThousandTweensOneFrame)->Unit(benchmark::kMicrosecond);

static void BM_HandleLivenessTest(benchmark::State& state) {
    Engine::Reset();
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 1000; ++i) refs.emplace_back(GameObject::Create("o"));
    // Destroys the even slots only, so the timed loop alternates between handles to destroyed
    // objects and handles to untouched ones.
    for (int i = 0; i < 1000; i += 2) Engine::Destroy(refs[static_cast<size_t>(i)]);
    size_t i = 0;
    for (auto _ : state) {
        bool alive = static_cast<bool>(refs[i]);
        // Marks the result as used; otherwise the compiler could drop the test being timed.
        benchmark::DoNotOptimize(alive);
        i = (i + 1) % refs.size();
    }
    Engine::Reset();
}
BENCHMARK(BM_HandleLivenessTest);

static void BM_HandleDereference(benchmark::State& state) {
    Engine::Reset();
    Ref<GameObject> ref = GameObject::Create("o");
    for (auto _ : state) benchmark::DoNotOptimize(ref->Layer());
    Engine::Reset();
}
BENCHMARK(BM_HandleDereference);

BENCHMARK_MAIN();
