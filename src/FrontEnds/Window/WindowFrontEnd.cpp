// The window front-end: device input becomes queued engine input, the session
// steps at 60 frames a second, and the scene and its HUD are drawn every frame.
//
// With STACKPOP_FRAME_STATS set in the environment it reports on standard error
// when the first frame was shown ("first frame drawn") and, at the end, the work
// time of each frame after the first half second ("frame times: ..."): the
// figures the window benchmark reads. When the benchmark preloads its allocation
// counter, the median count of heap allocations per frame joins them, with the
// share the program's own code asked for.
#include "FrontEnds/Headless/FrontEndScript.h"
#include "FrontEnds/Window/WindowFrontEnd.h"
#include "FrontEnds/Common/FramePacer.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "FrontEnds/Graphics/FrameStats.h"
#include "FrontEnds/Window/WindowView.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <dlfcn.h>

using namespace Platform;

namespace {

constexpr int kWarmUpFrames = 30;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The process's running counts of heap allocations from a preloaded counter, if one
// is loaded: all of them, and those the program's own code asked for (the rest are
// the graphics driver's and the window system's, made inside their calls).
using AllocationCount = uint64_t (*)();
struct PreloadedAllocations {
    AllocationCount all = nullptr, byProgram = nullptr;
    uint64_t allAtStart = 0, byProgramAtStart = 0;

    void Start() {
        if (all) allAtStart = all();
        if (byProgram) byProgramAtStart = byProgram();
    }
};

PreloadedAllocations FindPreloadedAllocations() {
    PreloadedAllocations counts;
    if (void* found = dlsym(RTLD_DEFAULT, "stackpop_allocation_count")) counts.all = reinterpret_cast<AllocationCount>(found);
    if (void* found = dlsym(RTLD_DEFAULT, "stackpop_allocation_count_by_program"))
        counts.byProgram = reinterpret_cast<AllocationCount>(found);
    return counts;
}

} // namespace

bool WindowFrontEndAvailable() {
    static const bool available = [] {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (!(x11 && *x11) && !(wayland && *wayland)) return false;
        GameWindow::PrepareEnvironment();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return true;
    }();
    return available;
}

int RunWindowFrontEnd(const PlayOptions& options) {
    const bool reportFrames = std::getenv("STACKPOP_FRAME_STATS") != nullptr;
    GameWindow::PrepareEnvironment();
    WindowView view;
    WindowOptions window;
    window.stillPictures = !options.screenshot.empty();
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.exactSize = true;
    }
    if (const Status opened = view.Open(window, options.session.development); !opened) {
        Log::Error(opened.Error());
        return 1;
    }
    GameSession session;
    const Status started = session.Start(options.session);
    if (!started) {
        std::cerr << started.Error() << "\n";
        return 1;
    }
    // Starting the session reset the engine, screen size included.
    view.ApplyScreenSize();
    Application::SetCanQuit(true);

    FrameStats times, allocations, programAllocations;
    PreloadedAllocations counts = reportFrames ? FindPreloadedAllocations() : PreloadedAllocations{};
    int framesShown = 0;
    FramePacer pacer(Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60);
    Clock::time_point lastStep = Clock::now();
    // A frame's work runs from the end of the previous wait, so a step the script made
    // counts too: in its time and in its allocations.
    Clock::time_point workStart = Clock::now();
    counts.Start();
    bool open = true;

    // One frame: input, an optional step (a script steps on its own), drawing, showing.
    auto frame = [&](bool step) {
        const Clock::time_point begin = Clock::now();
        open = view.PumpEvents() && open;
        if (step) {
            // Real time keeps motion steady when a frame runs late; a long stall does not jump ahead.
            float dt = std::clamp(static_cast<float>(std::chrono::duration<double>(begin - lastStep).count()), 1.0f / 240, 1.0f / 20);
            session.Step(dt);
        }
        // The game asked before it let the player quit.
        if (Application::QuitRequested()) {
            Application::ClearQuitRequest();
            open = false;
        }
        lastStep = begin;
        view.Draw();
        view.Present();
        if (++framesShown == 1) {
            if (reportFrames) Log::Info("first frame drawn");
            view.OpenAudio();
        } else if (framesShown > kWarmUpFrames) {
            times.Add(Milliseconds(Clock::now() - workStart));
            if (counts.all) allocations.Add(static_cast<double>(counts.all() - counts.allAtStart));
            if (counts.byProgram) programAllocations.Add(static_cast<double>(counts.byProgram() - counts.byProgramAtStart));
        }
        pacer.Wait();
        workStart = Clock::now();
        counts.Start();
        return open;
    };

    int status = 0;
    frame(false);
    if (!options.script.empty()) {
        ScriptOutcome outcome = RunFrontEndScript(session, options.script, &std::cout, std::cerr, [&] { return frame(false); });
        status = outcome.status;
        if (outcome.stopped) open = false;
    }
    if (options.frames >= 0) {
        for (int i = 0; i < options.frames && open; ++i) {
            session.Step(kFixedStep);
            frame(false);
        }
    } else if (options.script.empty()) {
        while (open) frame(true);
    }

    if (!options.screenshot.empty() && status == 0) {
        view.Draw();
        if (!view.SaveFrame(options.screenshot)) status = 1;
    }
    if (reportFrames)
        Log::Info("frame times: " + std::to_string(times.Count()) + " frames, median " + std::to_string(times.Percentile(0.5)) +
                  " ms, 99th percentile " + std::to_string(times.Percentile(0.99)) + " ms");
    if (reportFrames && counts.all)
        Log::Info("allocations per frame: median " + std::to_string(allocations.Percentile(0.5)) + ", 99th percentile " +
                  std::to_string(allocations.Percentile(0.99)));
    if (reportFrames && counts.byProgram)
        Log::Info("allocations per frame by the program itself: median " + std::to_string(programAllocations.Percentile(0.5)) +
                  ", 99th percentile " + std::to_string(programAllocations.Percentile(0.99)));
    session.Stop();
    return status;
}
