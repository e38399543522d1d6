// Reading the board and putting one back: the snapshot every reader of the
// board takes (once per change), and the rebuild an undo makes, on the shipped
// level with the most balls. Both must fit well inside one 60 Hz frame.
#include "Project/Game/GameSession.h"
#include "FrontEnds/Headless/HeadlessRunner.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Scripts/Managers/BoardSnapshot.h"
#include "Project/Scripts/Managers/GM.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/Audio.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"

#include "LargestShippedLevel.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Platform;

namespace {

// A session on the largest level with its first solution move played and settled.
struct OneMoveIn {
    GameSession session;
    std::unique_ptr<ScriptRunner> runner;
    BoardSnapshot before;

    OneMoveIn() {
        Log::SetEcho(false);
        Preferences::UseMemory();
        Audio::UseRecording();
        Haptics::UseRecording();
        const auto file = LargestShippedLevel();
        const auto level = Levels::LoadLevelFile(file);
        SessionOptions o;
        o.levelsPath = file;
        o.memoryPreferences = true;
        o.analyticsFile = false;
        if (auto started = session.Start(o); !started) std::fprintf(stderr, "%s\n", started.Error().c_str());
        runner = std::make_unique<ScriptRunner>(session);
        (void)runner->Execute("wait 0.5");
        before = GM::Instance().Board();
        const auto& move = level->solution->front();
        (void)runner->Execute("tap " + level->containers[static_cast<size_t>(move.from)].name);
        (void)runner->Execute("tap " + level->containers[static_cast<size_t>(move.to)].name);
        (void)runner->Execute("wait 2");
    }
};

} // namespace

static void BM_TakeBoardSnapshot(benchmark::State& state) {
    OneMoveIn game;
    const GM& gm = GM::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(TakeBoardSnapshot(gm));
    state.counters["containers"] = static_cast<double>(gm.Board().containers.size());
}
BENCHMARK(BM_TakeBoardSnapshot)->Unit(benchmark::kMicrosecond);

// The rebuild of an undo: a fresh copy of the template's containers and balls.
static void BM_ApplyBoardSnapshot(benchmark::State& state) {
    OneMoveIn game;
    GM& gm = GM::Instance();
    for (auto _ : state) {
        ApplyBoardSnapshot(gm, game.before);
        benchmark::DoNotOptimize(gm.containers.size());
        // Destroyed objects' memory is freed at the end of a frame.
        game.session.Step();
    }
}
BENCHMARK(BM_ApplyBoardSnapshot)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
