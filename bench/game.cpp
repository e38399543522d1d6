// The game's frame cost, scene reload, and a whole headless process playing a level.
#include "Project/Game/GameSession.h"
#include "FrontEnds/Headless/HeadlessRunner.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Scripts/Managers/GM.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Audio.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"

#include "SmokeRun.h"

#include "LargestShippedLevel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace Platform;

// POSIX leaves this declaration to the program. It passes our own environment on to the spawned
// child.
extern char** environ;

namespace {

// The constructor changes process-wide settings and nothing restores them, so they outlast the
// object. Declare it before the session, so that they are in place when the session starts.
struct Quiet {
    Quiet() {
        Log::SetEcho(false);
        Preferences::UseMemory();
        Audio::UseRecording();
        Haptics::UseRecording();
    }
};

// Here levelsPath names a single level file, not the levels directory. The frame benchmark calls
// this again on the same session to begin the level anew.
void StartOn(GameSession& session, const std::filesystem::path& level) {
    SessionOptions o;
    o.levelsPath = level;
    o.memoryPreferences = true;
    o.analyticsFile = false;
    if (auto started = session.Start(o); !started) std::fprintf(stderr, "%s\n", started.Error().c_str());
}

} // namespace

// A whole process: start, play a shipped level's solution, exit. Wall time and peak memory.
// It runs first: a spawned child's peak memory counts the parent's until its exec.
static void BM_HeadlessProcessPlaysALevel(benchmark::State& state) {
    auto file = LargestShippedLevel();
    auto level = Levels::LoadLevelFile(file);
    auto dir = std::filesystem::temp_directory_path() / "stackpop-bench-process";
    std::filesystem::create_directories(dir);
    std::ofstream script(dir / "play.txt");
    // The stored moves hold container indices, while the script taps by name. Each move becomes
    // three lines, two taps and a wait, so a solution of 12 moves gives 36 lines before the final
    // "state".
    for (const auto& m : *level->solution) {
        script << "tap " << level->containers[static_cast<size_t>(m.from)].name << "\n";
        script << "tap " << level->containers[static_cast<size_t>(m.to)].name << "\nwait 1.5\n";
    }
    script << "state\n";
    // Closing writes out the buffered text, so the child finds the whole script when it opens the
    // file.
    script.close();
    std::string exe = std::string(STACKPOP_BINARY_DIR) + "/app/stackpop";
    // These strings are named because argv keeps pointers into them for the whole loop.
    std::string levels = file.string(), data = (dir / "data").string(), scriptPath = (dir / "play.txt").string();
    long peakKb = 0;
    for (auto _ : state) {
        // Each run starts without the data directory of the run before. The removal is inside the
        // timed loop, so it counts towards the wall time.
        std::filesystem::remove_all(dir / "data");
        const char* argv[] = {exe.c_str(), "play", "--headless", "--levels", levels.c_str(), "--data-dir", data.c_str(),
                              "--script", scriptPath.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the child's output and errors to /dev/null, keeping them out of the benchmark's
        // report.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid;
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("cannot start stackpop");
            break;
        }
        int status = 0;
        struct rusage usage {};
        // wait4 reaps the child and also gives the resource usage of that child alone, which
        // waitpid does not.
        wait4(pid, &status, 0, &usage);
        posix_spawn_file_actions_destroy(&actions);
        // A child killed by a signal has no exit status, so WIFEXITED is tested before the status
        // is read.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("stackpop failed");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    // Linux gives ru_maxrss in kilobytes: 51,200 is shown as 50.
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["moves"] = static_cast<double>(level->solution->size());
}
// Real time is needed because the work is done in the child while this process mostly waits.
BENCHMARK(BM_HeadlessProcessPlaysALevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Runs(20));

// One frame of the largest shipped level while a move is in flight.
static void BM_FrameWithMoveInFlight(benchmark::State& state) {
    Quiet quiet;
    GameSession session;
    auto file = LargestShippedLevel();
    StartOn(session, file);
    // Loaded separately from the session's own start, for the solution and the container names
    // that the taps need.
    auto level = Levels::LoadLevelFile(file);
    ScriptRunner runner(session);
    size_t move = 0;
    int framesInMove = 0;
    for (auto _ : state) {
        // True on frames 0, 40, 80 and so on. The clock is stopped while the taps are issued or
        // the level is restarted, so only session.Step() is measured.
        if (framesInMove == 0) {
            state.PauseTiming();
            // Start the next move of the solution (or reload when it is done).
            if (!level->solution || move >= level->solution->size()) {
                // With a 12-move solution the last move starts at frame 440, and this restart
                // comes at frame 480.
                StartOn(session, file);
                move = 0;
            }
            const auto& m = (*level->solution)[move++];
            (void)runner.Execute("tap " + level->containers[static_cast<size_t>(m.from)].name);
            (void)runner.Execute("tap " + level->containers[static_cast<size_t>(m.to)].name);
            state.ResumeTiming();
        }
        session.Step();
        framesInMove = (framesInMove + 1) % 40;
    }
    state.counters["balls"] = level->BallCount();
    session.Stop();
}
// Runs the whole function five times, each with a session of its own, and reports only summary
// figures such as the mean and median.
BENCHMARK(BM_FrameWithMoveInFlight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_SceneReload(benchmark::State& state) {
    Quiet quiet;
    GameSession session;
    StartOn(session, LargestShippedLevel());
    for (auto _ : state) {
        // The session starts once, outside the timing; the loop repeats the scene load alone.
        Engine::LoadScene("Game");
        // GM is fetched through Instance() after every load, so no reference to it is held across
        // a reload.
        benchmark::DoNotOptimize(GM::Instance().containers.size());
    }
    session.Stop();
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
