// The web front-end: the game in a browser page. The session steps on the
// page's animation frames at the game's frame rate, the canvas follows the
// page's size, and the page's input, storage, audio and vibration stand in for
// a phone's. `?dev` in the address is development mode.
//
// Log lines go to the browser's console at their own level; the first drawn
// frame fills the test hook (WebTestHook.h). Start-up leaves performance marks
// for the benchmark's timeline: "stackpop-main", "stackpop-view-opened",
// "stackpop-session-started" and "stackpop-first-frame" (the board drawn).
// The browser builds the shaders while the session starts.
#include "FrontEnds/Web/WebAnalytics.h"
#include "FrontEnds/Web/WebAnnouncer.h"
#include "FrontEnds/Web/WebAudio.h"
#include "FrontEnds/Web/WebHaptics.h"
#include "FrontEnds/Web/WebPreferenceStore.h"
#include "FrontEnds/Web/WebTestHook.h"
#include "FrontEnds/Web/WebView.h"

#include "Project/Game/GameIdentity.h"
#include "Project/Game/GameSession.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

using namespace Platform;
using namespace FrontEnds::Web;

namespace {

// `?dev`, `?dev=1` or `?dev=true` turn it on; `?dev=0`, `?dev=false` (or off, no)
// say the opposite and must not.
EM_JS(int, PageAsksForDevelopment, (), {
    var params = new URLSearchParams(window.location.search);
    if (!params.has("dev")) return 0;
    var value = params.get("dev").trim().toLowerCase();
    return ["0", "false", "off", "no"].indexOf(value) < 0 ? 1 : 0;
});

EM_JS(void, WriteToConsole, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level === 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.log(line);
});

EM_JS(void, Mark, (const char* name), { performance.mark(UTF8ToString(name)); });

EM_JS(void, ShowFailure, (const char* text), {
    var message = UTF8ToString(text);
    console.error(message);
    if (Module.stackpopFailed) Module.stackpopFailed(message);
});

struct WebGame {
    LogCapture log; // drained to the console after every frame
    WebView view;
    GameSession session;
    double lastStep = 0;     // milliseconds, page clock
    int framesDrawn = 0;
    bool hidden = false;
};

std::unique_ptr<WebGame> gGame;

void FlushLog() {
    for (const LogEntry& entry : gGame->log.Entries()) WriteToConsole(static_cast<int>(entry.level), entry.text.c_str());
    gGame->log.Clear();
}

void Frame() {
    WebGame& game = *gGame;
    const double now = emscripten_get_now();
    // Screens faster than the game's rate draw only every so many refreshes.
    const double period = 1000.0 / std::max(Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60, 1);
    if (game.framesDrawn > 0 && now - game.lastStep < period * 0.8) return;
    // Real time keeps motion steady when a frame runs late; a long stall does not jump ahead.
    const float dt = std::clamp(static_cast<float>((now - game.lastStep) / 1000.0), 1.0f / 240, 1.0f / 20);
    game.lastStep = now;
    game.view.FollowCanvasSize();
    game.view.PumpEvents();
    if (game.framesDrawn > 0) game.session.Step(dt);
    game.view.Draw();
    WebAudio::Update();
    Announce();
    ++game.framesDrawn;
    if (game.framesDrawn == 1) {
        Mark("stackpop-first-frame");
        Log::Info("first frame drawn");
        InstallTestHook(game.session, game.view);
    } else if (game.framesDrawn == 2) {
        // Opening the audio output takes the page a while; a frame later it
        // no longer holds up the first picture, and nothing can be heard
        // before the first touch anyway.
        WebAudio::Open();
    }
    FlushLog();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    WebGame& game = *gGame;
    const bool hidden = event->hidden != 0;
    if (hidden == game.hidden) return EM_FALSE;
    game.hidden = hidden;
    WebAudio::SetPageHidden(hidden);
    if (hidden) {
        emscripten_pause_main_loop();
    } else {
        // The time away is not played: the next step is an ordinary frame.
        game.lastStep = emscripten_get_now() - 1000.0 / 60;
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

void UseBrowserStorage() {
    try {
        Preferences::UseStore(std::make_unique<WebPreferenceStore>());
    } catch (const PreferenceStoreError& e) {
        Preferences::UseMemory();
        Log::Warning("Preferences: " + std::string(e.what()) + "; playing on with preferences kept in memory only");
    }
}

} // namespace

int main() {
    Mark("stackpop-main");
    NameTheGame();
    Log::SetEcho(false);
    gGame = std::make_unique<WebGame>();
    WebGame& game = *gGame;
    const bool development = PageAsksForDevelopment() != 0;

    // The data package is mounted at /assets; nothing is kept in the page's own file system.
    Application::SetAssetsPath("/assets");
    Application::SetDataPath("/data");
    UseBrowserStorage();
    Haptics::SetBackend(std::make_shared<WebHaptics>());
    WebAudio::Install();
    StartAnnouncing();

    constexpr const char* kCannotDraw = "Stackpop cannot draw in this browser (it needs WebGL 2).";
    if (!game.view.Open("/assets/fonts", development)) {
        FlushLog();
        ShowFailure(kCannotDraw);
        return 1;
    }
    Mark("stackpop-view-opened");
    SessionOptions options;
    options.development = development;
    options.memoryPreferences = true; // keep the browser's store chosen above
    options.analyticsFile = false;
    options.analytics = std::make_shared<WebAnalytics>();
    const Platform::Status started = game.session.Start(options);
    if (!started) {
        FlushLog();
        ShowFailure(("Stackpop cannot start: " + started.Error()).c_str());
        return 1;
    }
    Mark("stackpop-session-started");
    if (!game.view.FinishOpening()) {
        FlushLog();
        ShowFailure(kCannotDraw);
        return 1;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
    game.lastStep = emscripten_get_now();
    // The board is drawn now, not on the next animation frame: that can be
    // most of a refresh away, and later still while the page is busy loading.
    Frame();
    emscripten_set_main_loop(&Frame, 0, EM_FALSE);
    return 0;
}
