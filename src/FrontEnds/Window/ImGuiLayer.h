#pragma once
// Dear ImGui in the window: its context, its SDL2 and OpenGL 3 backends and the
// immediate-mode GUI backend drawn through it. Only development runs use it.
#include "FrontEnds/Window/GameWindow.h"
#include "FrontEnds/Window/ImGuiBackend.h"

#include <filesystem>
#include <memory>

namespace Platform {

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool Init(GameWindow& window, const std::filesystem::path& fontFile);
    const std::shared_ptr<ImGuiBackend>& Backend() const { return backend_; }
    // Draws the last finished GUI pass over the frame.
    void Render();

private:
    bool contextMade_ = false;
    bool sdlStarted_ = false;
    bool glStarted_ = false;
    std::shared_ptr<ImGuiBackend> backend_;
};

} // namespace Platform
