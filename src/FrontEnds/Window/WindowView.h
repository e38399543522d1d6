#pragma once
// Everything the window front-end needs around one game: the window, the 3D
// view of the scene, the HUD, the effects, the speakers and (in development)
// the immediate-mode GUI. It turns window events into queued engine input and
// draws whatever the scene holds; it knows no game rule.
#include "FrontEnds/Window/AudioDevice.h"
#include "FrontEnds/Graphics/Canvas2D.h"
#include "FrontEnds/Graphics/FontSet.h"
#include "FrontEnds/Window/GameWindow.h"
#include "FrontEnds/Graphics/HudRenderer.h"
#include "FrontEnds/Window/ImGuiLayer.h"
#include "FrontEnds/Common/PointerRouter.h"
#include "FrontEnds/Graphics/SceneEffects.h"
#include "FrontEnds/Graphics/SceneRenderer.h"

#include <filesystem>
#include <memory>

namespace Platform {

inline const std::filesystem::path kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

class WindowView {
public:
    WindowView() = default;
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // Opens the window and prepares drawing; fails with the reason when it cannot.
    Status Open(const WindowOptions& options, bool developmentGui);
    // Sets the engine's screen to the drawable size (after the engine was reset).
    void ApplyScreenSize();
    // Starts the speakers; separate so the first frame does not wait for them.
    void OpenAudio();

    // Queues this frame's input; false once the player closed the window or pressed Escape.
    bool PumpEvents();
    // Draws the scene and the HUD into the frame (not shown yet).
    void Draw();
    // Writes the drawn frame as a PNG; false (with an error line) when it cannot.
    bool SaveFrame(const std::filesystem::path& file) const;
    void Present();

private:
    GameWindow window_;
    SceneRenderer scene_;
    Canvas2D canvas_;
    FontSet fonts_;
    HudRenderer hud_;
    BurstEffects bursts_;
    PointerRouter pointer_;
    AudioDevice audio_;
    std::unique_ptr<ImGuiLayer> gui_;
};

} // namespace Platform
