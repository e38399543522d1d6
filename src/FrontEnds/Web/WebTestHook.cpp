/*
 * Lets JavaScript in the page drive and inspect the running game. InstallTestHook records the
 * session and view in one shared Hook, then publishes an object whose functions call the exported
 * C functions below. Each of those replies with text, either an error message or JSON, parked in
 * the Hook by Answer until the JavaScript side has copied it.
 */
#include "FrontEnds/Web/WebTestHook.h"

#include "FrontEnds/Graphics/HudReport.h"
#include "FrontEnds/Headless/HeadlessRunner.h"
#include "FrontEnds/Web/WebView.h"

#include "Project/Game/GameHud.h"
#include "Project/Game/GameState.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

using namespace Platform;

namespace {

struct Hook {
    GameSession* session = nullptr;
    const FrontEnds::Web::WebView* view = nullptr;
    std::unique_ptr<ScriptRunner> runner;
    std::string answer; // the text the last call returned, alive until the next call
};

Hook& TheHook() {
    static Hook hook;
    return hook;
}

// Returning the local string's own pointer would leave it dangling, so the text moves into the
// Hook first. The next answer overwrites it: callers must copy before calling again.
const char* Answer(std::string text) {
    Hook& hook = TheHook();
    hook.answer = std::move(text);
    return hook.answer.c_str();
}

EM_JS(void, PublishTestHook, (), {
    var call = function(fn, argument) {
        // An omitted argument is passed as a null pointer, which run takes as an empty line and
        // point answers with null. A given one is copied to the heap and freed even if the call
        // throws.
        var text = argument === undefined ? 0 : stackpopNewString(String(argument));
        try {
            return UTF8ToString(fn(text));
        } finally {
            if (text) _free(text);
        }
    };
    var hook = {
        run: function(line) { return call(_stackpop_hook_run, line); },
        state: function() { return JSON.parse(call(_stackpop_hook_state)); },
        hud: function() { return JSON.parse(call(_stackpop_hook_hud)); },
        point: function(name) {
            var p = JSON.parse(call(_stackpop_hook_point, name));
            if (!p) return null;
            var canvas = document.querySelector("#stackpop");
            var box = canvas.getBoundingClientRect();
            // The C++ side measures from the canvas's corner; adding the canvas's place gives a
            // position in the browser's viewport.
            return {x: box.left + p.x, y: box.top + p.y};
        }
    };
    if (Module.stackpopReady) Module.stackpopReady(hook);
});

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* stackpop_hook_run(const char* line) {
    Hook& hook = TheHook();
    // The runner exists only once InstallTestHook has run.
    if (!hook.runner) return Answer("the game is not running");
    const Platform::Status done = hook.runner->Execute(line ? line : "");
    return Answer(done ? std::string() : done.Error());
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* stackpop_hook_state() {
    Hook& hook = TheHook();
    if (!hook.session) return Answer("null");
    return Answer(CaptureGameState(*hook.session).dump());
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* stackpop_hook_point(const char* name) {
    Hook& hook = TheHook();
    if (!hook.session || !hook.view || !name) return Answer("null");
    std::optional<Vector2> point;
    // Container names are tried first, so a HUD button with the same name as a container would not
    // be reached.
    if (const auto container = ContainerTapPoint(name)) point = Vector2{container->x, container->y};
    else point = HudButtonCentre(name);
    if (!point) return Answer("null");
    // Engine pixels start at the bottom left; CSS pixels at the top left.
    const FrontEnds::Web::WebView& view = *hook.view;
    // With a pixel ratio of 2 and a height of 1600, the engine point (300, 1200) becomes x = 150
    // and y = (1600 - 1200) / 2 = 200.
    const double x = point->x / view.PixelRatio();
    const double y = (static_cast<float>(view.Height()) - point->y) / view.PixelRatio();
    return Answer(nlohmann::json{{"x", x}, {"y", y}}.dump());
}

// The HUD's buttons and labels as drawn, in CSS pixels from the canvas's top left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stackpop_hook_hud() {
    Hook& hook = TheHook();
    if (!hook.session || !hook.view) return Answer("[]");
    const FrontEnds::Web::WebView& view = *hook.view;
    const double ratio = view.PixelRatio();
    nlohmann::json pieces = nlohmann::json::array();
    for (const HudPiece& piece : ReportHud(view.Fonts())) {
        // A piece's top edge is its YMax, as engine y grows upwards: at height 1600 and ratio 2, a
        // YMax of 1500 gives y = 50.
        nlohmann::json p{{"kind", piece.kind == HudPiece::Kind::Button ? "button" : "label"},
                         {"name", piece.name},
                         {"x", piece.bounds.x / ratio},
                         {"y", (static_cast<float>(view.Height()) - piece.bounds.YMax()) / ratio},
                         {"width", piece.bounds.width / ratio},
                         {"height", piece.bounds.height / ratio}};
        if (piece.kind == HudPiece::Kind::Label) {
            p["text"] = piece.text;
            p["size"] = piece.pixelSize / ratio;
            p["lines"] = piece.lines;
        }
        pieces.push_back(p);
    }
    return Answer(pieces.dump());
}

namespace FrontEnds::Web {

// The Hook keeps plain pointers to the session and view, so both must outlive any use of it.
void InstallTestHook(GameSession& session, const WebView& view) {
    Hook& hook = TheHook();
    hook.session = &session;
    hook.view = &view;
    hook.runner = std::make_unique<ScriptRunner>(session);
    // Last, because the page's ready callback receives the hook at once and may call it straight
    // away.
    PublishTestHook();
}

} // namespace FrontEnds::Web
