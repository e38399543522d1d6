#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, portrait 9:16 by
// default, resizable and high-DPI aware. Frames are drawn into a multisampled
// framebuffer of our own (so anti-aliasing does not depend on what visuals the
// display offers) and resolved into the window before they are shown or read.
#include "FrontEnds/Graphics/GlApi.h"
#include "FrontEnds/Graphics/Pixels.h"
#include "Platform/Core/Result.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// The smallest window, in window units: an upright phone's CSS size.
inline constexpr int kSmallestWidth = 360;
inline constexpr int kSmallestHeight = 640;

struct WindowOptions {
    std::string title = "Stackpop";
    int width = 540;  // window units; shrunk to fit a smaller display
    int height = 960;
    // Asked for by the player: kept as it is, even on a smaller display.
    bool exactSize = false;
    int samples = 4;  // 0 draws straight into the window
    // The run ends in a screenshot: on a software renderer, keep multisampling anyway.
    bool stillPictures = false;
};

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Call before any other thread starts. Without a desktop session bus, SDL's
    // D-Bus client would fork a helper to launch one on every start; forking
    // while other threads run can leave the child stuck, and there is nothing to
    // talk to anyway. So the session bus is switched off when there is none.
    // It also limits SDL to the displays the environment names (DisplayDrivers).
    static void PrepareEnvironment();

    // Fails with the reason when no window can be opened.
    Status Open(const WindowOptions& options);

    SDL_Window* Handle() const { return window_.get(); }
    void* Context() const { return context_.get(); }
    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    int Samples() const { return samples_; }
    // Mesa's CPU rasteriser (as under Xvfb) rather than a graphics card.
    bool SoftwareRenderer() const { return softwareRenderer_; }

    // Re-reads the sizes after the window changed; true when the drawable did.
    bool RefreshSize();

    // Binds the frame the scene draws into.
    void BeginFrame();
    // Copies the frame into the window's back buffer, ready to show or read.
    void ResolveFrame();
    void Present();
    // The resolved frame (call after ResolveFrame, before Present).
    Pixels ReadFrame() const;

private:
    // "x11", "wayland" or both, after DISPLAY and WAYLAND_DISPLAY.
    static std::string DisplayDrivers();
    // "DISPLAY=:0", for error lines.
    static std::string DisplayNames();

    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct ContextDeleter {
        void operator()(void* c) const { SDL_GL_DeleteContext(c); }
    };
    void CreateFramebuffer();
    void DeleteFramebuffer();

    bool videoStarted_ = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    int windowWidth_ = 0, windowHeight_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
    int samples_ = 0;
    bool softwareRenderer_ = false;
    GLuint framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
};

} // namespace Platform
