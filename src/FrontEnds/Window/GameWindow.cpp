#include "FrontEnds/Window/GameWindow.h"

#include "Platform/Core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Platform {

GameWindow::~GameWindow() {
    if (context_) DeleteFramebuffer();
    context_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::PrepareEnvironment() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    // Only a display a player can see, and only the ones named: when X11 and Wayland
    // both fail, SDL would go on to its offscreen driver and open a window nobody
    // sees (and its Wayland driver, tried unasked, prints to standard error).
    // SDL_VIDEODRIVER set by the user still wins over this default.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, DisplayDrivers().c_str());
}

std::string GameWindow::DisplayDrivers() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string drivers;
    if (x11 && *x11) drivers = "x11";
    if (wayland && *wayland) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers.empty() ? "x11" : drivers;
}

std::string GameWindow::DisplayNames() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        names += (names.empty() ? "" : ", ") + std::string(variable) + "=" + value;
    }
    return names.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : names;
}

Status GameWindow::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Failure{"no display for a window (" + DisplayNames() + "): " + SDL_GetError()};
    }
    videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // Keep the shape but fit a display that is smaller than the window asked for.
    int width = options.width, height = options.height;
    SDL_Rect usable;
    if (!options.exactSize && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 95 / 100) {
        height = usable.h * 9 / 10;
        width = height * options.width / std::max(options.height, 1);
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        return Failure{std::string("the window cannot be opened: ") + SDL_GetError()};
    }
    // Below an upright 360 x 640 the HUD's captions and targets would shrink
    // under what a player can read and hit (a size the player asked for stands).
    const int smallestWidth = options.exactSize ? std::min(width, kSmallestWidth) : kSmallestWidth;
    const int smallestHeight = options.exactSize ? std::min(height, kSmallestHeight) : kSmallestHeight;
    SDL_SetWindowMinimumSize(window_.get(), smallestWidth, smallestHeight);
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) {
        return Failure{std::string("no OpenGL 3.3 core context: ") + SDL_GetError()};
    }
    SDL_DisplayMode mode;
    // Vertical sync only where the screen runs at the game's own 60 Hz; elsewhere the front-end paces frames.
    bool sixtyHertz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
    SDL_GL_SetSwapInterval(sixtyHertz ? 1 : 0);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(options.samples, 0, static_cast<int>(maxSamples));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    softwareRenderer_ = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") || std::strstr(renderer, "swrast"));
    // On the CPU, four samples more than double the cost of every frame and 60 frames a
    // second no longer hold on two cores; still pictures can afford them.
    if (softwareRenderer_ && !options.stillPictures) samples_ = 0;
    RefreshSize();
    CreateFramebuffer();
    return {};
}

bool GameWindow::RefreshSize() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    SDL_GL_GetDrawableSize(window_.get(), &dw, &dh);
    bool changed = dw != drawableWidth_ || dh != drawableHeight_;
    windowWidth_ = std::max(w, 1);
    windowHeight_ = std::max(h, 1);
    drawableWidth_ = std::max(dw, 1);
    drawableHeight_ = std::max(dh, 1);
    if (changed && framebuffer_) {
        DeleteFramebuffer();
        CreateFramebuffer();
    }
    return changed;
}

void GameWindow::CreateFramebuffer() {
    if (samples_ <= 1) return;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, drawableWidth_, drawableHeight_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, drawableWidth_, drawableHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("multisampling is not available; drawing without it");
        DeleteFramebuffer();
        samples_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GameWindow::DeleteFramebuffer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
}

void GameWindow::BeginFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glDepthMask(GL_TRUE);
    // The scene's background covers every pixel, so only depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GameWindow::ResolveFrame() {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, drawableWidth_, drawableHeight_, 0, 0, drawableWidth_, drawableHeight_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GameWindow::Present() { SDL_GL_SwapWindow(window_.get()); }

Pixels GameWindow::ReadFrame() const {
    Pixels p;
    p.width = drawableWidth_;
    p.height = drawableHeight_;
    std::vector<uint8_t> upsideDown(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.width, p.height, GL_RGB, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL rows start at the bottom; images start at the top.
    const size_t row = static_cast<size_t>(p.width) * 3;
    p.rgb.resize(upsideDown.size());
    for (int y = 0; y < p.height; ++y)
        std::copy_n(upsideDown.data() + static_cast<size_t>(p.height - 1 - y) * row, row, p.rgb.data() + static_cast<size_t>(y) * row);
    return p;
}

} // namespace Platform
