#pragma once
// The immediate-mode GUI drawn with the HUD's own 2D canvas and fonts, for
// builds without Dear ImGui (the browser). Clicks work as in headless play: a
// press and release that the frame's pointer input brings; the controls of a
// pass are drawn after it ends, over the HUD.
#include "FrontEnds/Web/GraphicsIncludes.h"

#include "Platform/Gui/HeadlessGuiBackend.h"

namespace FrontEnds::Web {

class CanvasGuiBackend final : public Platform::GuiBackend {
public:
    explicit CanvasGuiBackend(const Platform::FontSet& fonts) : fonts_(fonts), recorder_(true) {}

    void BeginPass() override { recorder_.BeginPass(); }
    void EndPass() override { recorder_.EndPass(); }
    void DrawLabel(const Platform::Rect& rect, const Platform::GUIContent& content, const Platform::GUIStyle& style) override;
    bool DrawButton(const Platform::Rect& rect, const Platform::GUIContent& content, const Platform::GUIStyle& style) override;
    Platform::Vector2 MeasureText(std::string_view text, int fontSize) const override;

    // Draws the controls of the last finished pass; the screen is `height` pixels high.
    void Draw(Platform::Canvas2D& canvas, Platform::FontSet& fonts, int height) const;

private:
    const Platform::FontSet& fonts_;
    Platform::HeadlessGuiBackend recorder_;
};

} // namespace FrontEnds::Web
