#include "FrontEnds/Web/WebView.h"

#include "FrontEnds/Web/WebKeyNames.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/GuiBackend.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Platform;

namespace FrontEnds::Web {

namespace {

// The renderer behind WebGL as the browser names it (lower case), or "" when
// the browser keeps it to itself.
EM_JS(char*, UnmaskedRenderer, (), {
    try {
        var gl = GL.currentContext && GL.currentContext.GLctx;
        var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        return stackpopNewString(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)).toLowerCase() : "");
    } catch (e) {
        return stackpopNewString("");
    }
});

bool IsSoftwareRenderer() {
    std::unique_ptr<char, decltype(&std::free)> name(UnmaskedRenderer(), &std::free);
    const std::string renderer = name ? name.get() : "";
    for (const char* software : {"swiftshader", "llvmpipe", "softpipe", "software"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

// The mouse position relative to the canvas, also for a release outside it.
EM_JS(void, CanvasOffset, (const char* selector, double* left, double* top), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var box = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
    HEAPF64[left >> 3] = box.left;
    HEAPF64[top >> 3] = box.top;
});

} // namespace

WebView::~WebView() {
    if (gui_) GuiBackend::SetCurrent(nullptr);
    emscripten_html5_remove_all_event_listeners();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebView::Open(const std::filesystem::path& fontFolder, bool developmentKeys) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // At a phone's pixel density edges are fine without it, and it would
    // multiply the cost of every pixel where WebGL runs on the CPU.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    // The renderers use WebGL 2's core alone. Turning on every extension the
    // browser offers, one round trip each, was a third of the time to the first frame.
    attributes.enableExtensionsByDefault = EM_FALSE;
    // index.html asks for this context early, with these attributes, and sizes
    // the canvas as FollowCanvasSize would: keep the two alike.
    context_ = emscripten_webgl_create_context(kCanvasSelector, &attributes);
    if (context_ <= 0) {
        Log::Error("this browser offers no WebGL 2: the game cannot be drawn");
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    if (IsSoftwareRenderer()) {
        // On the CPU every pixel costs, and a phone's three per CSS pixel would
        // hold play to 20 frames a second: draw one and a half there instead.
        maxPixelRatio_ = kSoftwarePixelRatio;
        Log::Info("WebGL runs in software: drawing at 1.5 pixels per CSS pixel");
    }
    // Built while the game starts; FinishOpening waits for them.
    scene_.SubmitShaders();
    canvas_.SubmitShaders();
    fonts_.Load(fontFolder);

    emscripten_set_touchstart_callback(kCanvasSelector, this, EM_TRUE, &WebView::OnTouch);
    emscripten_set_touchend_callback(kCanvasSelector, this, EM_TRUE, &WebView::OnTouch);
    emscripten_set_touchmove_callback(kCanvasSelector, this, EM_TRUE, &WebView::OnTouch);
    emscripten_set_touchcancel_callback(kCanvasSelector, this, EM_TRUE, &WebView::OnTouch);
    emscripten_set_mousedown_callback(kCanvasSelector, this, EM_TRUE, &WebView::OnMouse);
    emscripten_set_mousemove_callback(kCanvasSelector, this, EM_TRUE, &WebView::OnMouse);
    // On the document, so a press that leaves the canvas is still released.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebView::OnMouse);
    emscripten_set_wheel_callback(kCanvasSelector, this, EM_TRUE, &WebView::OnWheel);
    // Keys play the game (containers by number, buttons by letter); the
    // developer keys act only in a development build.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebView::OnKey);
    if (developmentKeys) {
        gui_ = std::make_shared<CanvasGuiBackend>(fonts_);
        GuiBackend::SetCurrent(gui_);
    }
    // Setting a canvas's size, even to the one it has, makes the browser
    // replace its drawing buffer: start from the size the page gave it.
    emscripten_get_canvas_element_size(kCanvasSelector, &width_, &height_);
    FollowCanvasSize();
    return true;
}

bool WebView::FinishOpening() { return scene_.Init() && canvas_.Init(); }

void WebView::FollowCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvasSelector, &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, maxPixelRatio_);
    cssWidth_ = std::max(cssWidth, 1.0);
    cssHeight_ = std::max(cssHeight, 1.0);
    pixelRatio_ = ratio;
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        emscripten_set_canvas_element_size(kCanvasSelector, width_, height_);
    }
    pointer_.SetSizes(static_cast<int>(std::lround(cssWidth_)), static_cast<int>(std::lround(cssHeight_)), width_, height_);
    Screen::SetSize(width_, height_);
}

EM_BOOL WebView::OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& view = *static_cast<WebView*>(data);
    // A cancelled touch (the system took it over) ends the press like a lift.
    const PointerAction action = type == EMSCRIPTEN_EVENT_TOUCHSTART ? PointerAction::Down
                                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerAction::Move
                                                                      : PointerAction::Up;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const float x = static_cast<float>(touch.targetX / view.cssWidth_);
        const float y = static_cast<float>(touch.targetY / view.cssHeight_);
        view.pointer_.Finger(action, touch.identifier, x, y);
    }
    // Handled: no scrolling, zooming, long-press menu or mouse events made from the touch.
    return EM_TRUE;
}

EM_BOOL WebView::OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& view = *static_cast<WebView*>(data);
    double left = 0, top = 0;
    CanvasOffset(kCanvasSelector, &left, &top);
    const float x = static_cast<float>(event->clientX - left);
    const float y = static_cast<float>(event->clientY - top);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        view.pointer_.MouseMove(x, y, false);
        return EM_FALSE;
    }
    if (event->button != 0) return EM_FALSE;
    view.pointer_.MouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, x, y, false);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL WebView::OnKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->repeat || event->ctrlKey || event->metaKey || event->altKey) return EM_FALSE;
    // The arrow and page keys scroll a list on screen, as the wheel does; only
    // an open scroll view (the level map) takes them.
    const std::string_view code = event->code;
    const bool page = code == "PageUp" || code == "PageDown";
    if (code == "ArrowUp") Input::QueueScroll(1.0f);
    if (code == "ArrowDown") Input::QueueScroll(-1.0f);
    if (code == "PageUp") Input::QueueScroll(0.0f, 1.0f);
    if (code == "PageDown") Input::QueueScroll(0.0f, -1.0f);
    const std::string name = KeyName(event->code);
    // Tab stays the page's, so focus can move on.
    if (name.empty() || name == "Tab") return page ? EM_TRUE : EM_FALSE;
    Input::QueueKey(name);
    return EM_TRUE;
}

EM_BOOL WebView::OnWheel(int, const EmscriptenWheelEvent* event, void*) {
    // The page's deltaY grows as the wheel turns towards the player; a notch is
    // about 100 pixels, a line 3 lines' worth, a page one page.
    const double y = event->deltaY;
    switch (event->deltaMode) {
    case DOM_DELTA_PIXEL: Input::QueueScroll(static_cast<float>(-y / 100.0)); break;
    case DOM_DELTA_LINE: Input::QueueScroll(static_cast<float>(-y / 3.0)); break;
    default: Input::QueueScroll(0.0f, static_cast<float>(-y)); break;
    }
    return EM_TRUE;
}

void WebView::PumpEvents() {
    for (const PointerInput& p : pointer_.Take()) Input::QueuePointer(p.action, p.position);
}

void WebView::Draw() {
    const float now = Time::UnscaledSeconds();
    fonts_.BeginFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    // The scene's background covers every pixel, so only depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
    // A full-screen panel hides the board: it is not drawn beneath it.
    hud_.Prepare();
    if (!hud_.HidesScene()) scene_.Draw(width_, height_);
    canvas_.Begin(width_, height_);
    if (!hud_.HidesScene()) bursts_.Draw(canvas_, now);
    hud_.Draw(canvas_, fonts_, now);
    if (gui_) gui_->Draw(canvas_, fonts_, height_);
    canvas_.Flush(fonts_);
}

} // namespace FrontEnds::Web
