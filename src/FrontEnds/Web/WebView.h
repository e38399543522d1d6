#pragma once
// Everything the web front-end needs around one game, as the window has it:
// the page's canvas with a WebGL 2 context, the same scene and HUD renderer,
// the effects, and (in development) the GUI. It turns the page's touch, mouse
// and key events into queued engine input and draws whatever the scene holds;
// it knows no game rule.
#include "FrontEnds/Web/CanvasGuiBackend.h"
#include "FrontEnds/Web/GraphicsIncludes.h"

#include <emscripten/html5.h>

#include <memory>

namespace FrontEnds::Web {

// The canvas element the page gives the game.
inline constexpr const char* kCanvasSelector = "#stackpop";
// Drawing pixels per CSS pixel where WebGL runs on the CPU.
inline constexpr double kSoftwarePixelRatio = 1.5;

class WebView {
public:
    WebView() = default;
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Creates the context and starts preparing to draw; false (with the reason
    // logged) when there is no context. The browser builds the shaders meanwhile:
    // FinishOpening, before the first Draw, waits for them and is false (logged)
    // when they cannot be built.
    bool Open(const std::filesystem::path& fontFolder, bool developmentKeys);
    bool FinishOpening();
    // Follows the canvas's size on the page (resize, rotation, zoom) and sets
    // the engine's screen to its pixels; call once a frame and after the engine was reset.
    void FollowCanvasSize();
    // Queues the input that arrived since the last frame.
    void PumpEvents();
    void Draw();

    // Backing pixels of the canvas per CSS pixel.
    double PixelRatio() const { return pixelRatio_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The fonts the HUD is drawn with, for measuring it as drawn.
    const Platform::FontMetrics& Fonts() const { return fonts_; }

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* view);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* view);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* view);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* view);

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    Platform::SceneRenderer scene_;
    Platform::Canvas2D canvas_;
    Platform::FontSet fonts_;
    Platform::HudRenderer hud_;
    Platform::BurstEffects bursts_;
    Platform::PointerRouter pointer_;
    std::shared_ptr<CanvasGuiBackend> gui_;
    double cssWidth_ = 1, cssHeight_ = 1, pixelRatio_ = 1;
    double maxPixelRatio_ = 4.0;
    int width_ = 1, height_ = 1;
};

} // namespace FrontEnds::Web
