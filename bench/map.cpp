// The level map with 1,200 entries while a fling carries it: the cost of one
// frame of the engine (layout, input, the map rebinding its rows) plus what a
// renderer gathers to draw the HUD, headless, so the figure is the game's own
// part of a frame (goal: far inside 16.7 ms). bench_window's
// FrameTimesWhileTheMapFlings measures the same with the window drawing it.
#include "FrontEnds/Headless/HeadlessRunner.h"
#include "Project/Game/GameSession.h"
#include "Project/Game/LevelMapScreen.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Audio.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"
#include "Platform/UI/UI.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Platform;

namespace {

constexpr int kEntries = 1200;

LevelMapScreen* OpenMap(GameSession& session, ScriptRunner& runner) {
    Log::SetEcho(false);
    Preferences::UseMemory();
    Audio::UseRecording();
    Haptics::UseRecording();
    Preferences::SetInt("Tutorial", 1);
    // The current level near the end, so the map lists 1,200 entries.
    Preferences::SetInt("Level", kEntries - 1 - 5);
    SessionOptions o;
    o.memoryPreferences = true;
    o.analyticsFile = false;
    if (auto started = session.Start(o); !started) {
        std::fprintf(stderr, "%s\n", started.Error().c_str());
        return nullptr;
    }
    if (!runner.Execute("button levels")) return nullptr;
    Ref<LevelMapScreen> map = Engine::FindObjectOfType<LevelMapScreen>();
    if (!map || static_cast<int>(map->Entries().size()) != kEntries) return nullptr;
    return map.Get();
}

} // namespace

static void BM_MapFrameWhileFlinging(benchmark::State& state) {
    GameSession session;
    ScriptRunner runner(session);
    LevelMapScreen* map = OpenMap(session, runner);
    if (!map) {
        state.SkipWithError("the map did not open with 1,200 entries");
        return;
    }
    bool towardsStart = true;
    size_t drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new flick whenever the last one came to rest or hit an end.
        if (!map->view->IsMoving()) {
            const float dy = towardsStart ? -900.0f : 900.0f;
            Input::QueuePointer(PointerAction::Down, {540, 960});
            session.Step();
            for (int f = 1; f <= 3; ++f) {
                Input::QueuePointer(PointerAction::Move, {540, 960 + dy * static_cast<float>(f) / 3.0f});
                session.Step();
            }
            Input::QueuePointer(PointerAction::Up, {540, 960 + dy});
            towardsStart = !towardsStart;
        }
        state.ResumeTiming();
        session.Step();
        drawn = UI::CollectDrawList().size();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["drawn"] = static_cast<double>(drawn);
    session.Stop();
}
BENCHMARK(BM_MapFrameWhileFlinging)->Unit(benchmark::kMicrosecond);

static void BM_MapOpensWith1200Entries(benchmark::State& state) {
    GameSession session;
    ScriptRunner runner(session);
    LevelMapScreen* map = OpenMap(session, runner);
    if (!map) {
        state.SkipWithError("the map did not open with 1,200 entries");
        return;
    }
    for (auto _ : state) {
        map->Close();
        map->Open();
        session.Step();
    }
    session.Stop();
}
BENCHMARK(BM_MapOpensWith1200Entries)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
