#include "FrontEnds/Window/ImGuiLayer.h"

#include "Platform/Core/Log.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

namespace Platform {

ImGuiLayer::~ImGuiLayer() {
    backend_.reset();
    if (glStarted_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlStarted_) ImGui_ImplSDL2_Shutdown();
    if (contextMade_) ImGui::DestroyContext();
}

bool ImGuiLayer::Init(GameWindow& window, const std::filesystem::path& fontFile) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    contextMade_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the GUI is kept between runs
    ImGui::StyleColorsDark();
    const float scale = static_cast<float>(window.DrawableWidth()) / static_cast<float>(window.WindowWidth());
    // Baked at drawable resolution, shown at window units: crisp on high-DPI screens.
    if (!std::filesystem::exists(fontFile) || !io.Fonts->AddFontFromFileTTF(fontFile.string().c_str(), 15.0f * scale)) {
        io.Fonts->AddFontDefault();
    } else {
        io.FontGlobalScale = 1.0f / scale;
    }
    io.Fonts->Build();
    sdlStarted_ = ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
    glStarted_ = sdlStarted_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!glStarted_) {
        Log::Error("the development GUI cannot start");
        return false;
    }
    // The SDL backend keeps the display size and the clock; the pointer comes from the engine.
    backend_ = std::make_shared<ImGuiBackend>([] {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    });
    return true;
}

void ImGuiLayer::Render() {
    if (!glStarted_ || !backend_) return;
    // The engine runs a pass every frame (an empty one when nothing draws), so the
    // last finished pass is what the screen shows, also when a frame is drawn again.
    ImDrawData* data = ImGui::GetDrawData();
    if (data && data->Valid) ImGui_ImplOpenGL3_RenderDrawData(data);
}

} // namespace Platform
