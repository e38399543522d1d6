// Pooling hot paths: a take and give-back round trip through the manager, and the
// per-frame release step with a short and a very long queue of timed releases.
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Tessaro/Pooling/PoolingManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace Platform;
using Tessaro::PoolableObject;
using Tessaro::PoolingManager;

static void BM_TakeAndGiveBackThroughManager(benchmark::State& state) {
    Engine::Reset();
    GameObject& templ = GameObject::CreateTemplate("effect");
    Ref<GameObject> templRef = templ;
    PoolingManager& manager = PoolingManager::Instance();
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(0, 30, 0);
    for (auto _ : state) {
        std::shared_ptr<PoolableObject> obj = manager.GetObject(templRef, position, rotation);
        bool back = manager.ReleaseObject(obj);
        benchmark::DoNotOptimize(back);
    }
    Engine::Reset();
}
BENCHMARK(BM_TakeAndGiveBackThroughManager);

// Every queued release is past due; each iteration times one per-frame step (it
// gives back the earliest object), then, untimed, takes that object out again and
// queues it once more at the same due time, so the queue keeps its length.
static void BM_ReleaseStep(benchmark::State& state) {
    Engine::Reset();
    Log::SetEcho(false);
    const int queued = static_cast<int>(state.range(0));
    GameObject& templ = GameObject::CreateTemplate("effect");
    PoolingManager& manager = PoolingManager::Instance();
    auto pool = manager.CreatePool(templ, 0, queued, false);
    Engine::Step(1000.0f); // engine time 1000: every due time below is in the past
    for (int i = 0; i < queued; ++i)
        manager.QueueObjectRelease(pool->GetObject(), -999.0f + 900.0f * static_cast<float>(i) / static_cast<float>(queued));

    for (auto _ : state) {
        const float due = manager.ReleaseQueue().begin()->first;
        auto start = std::chrono::steady_clock::now();
        manager.Update();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        manager.QueueObjectRelease(pool->GetObject(), due - Time::Seconds());
    }
    state.counters["queued"] = static_cast<double>(manager.ReleaseQueue().size());
    Log::SetEcho(true);
    Engine::Reset();
}
BENCHMARK(BM_ReleaseStep)->Arg(10)->Arg(100000)->UseManualTime();

BENCHMARK_MAIN();
