#pragma once
// A backend without a screen: it records what each pass drew, measures text with
// fixed-advance metrics, and lets a caller click a point. Like a real click, the
// click is seen by the buttons of the next pass, not the one running. It can
// also take its clicks from the frame's pointer input (a release is a click
// where it happens), so scripted presses reach GUI buttons as they would on a
// phone.
#include "Platform/Gui/GuiBackend.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class GuiControl { Label, Button };

struct GuiRecord {
    GuiControl control;
    Rect rect;
    GUIContent content;
    GUIStyle style;
    bool clicked = false;
};

class HeadlessGuiBackend final : public GuiBackend {
public:
    // Every character advances half the font size; a line is 1.25 font sizes high.
    static constexpr float AdvancePerFontSize = 0.5f;
    static constexpr float LineHeightPerFontSize = 1.25f;

    HeadlessGuiBackend() = default;
    explicit HeadlessGuiBackend(bool followPointerInput) : followPointerInput_(followPointerInput) {}

    void BeginPass() override;
    void EndPass() override;
    void DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) override;
    bool DrawButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) override;
    Vector2 MeasureText(std::string_view text, int fontSize) const override;

    // A press and release at a point (screen pixels, origin top left); only the
    // last click before a pass counts.
    void Click(Vector2 point);
    bool HasPendingClick() const { return pending_.has_value(); }

    // What the last finished pass drew, in drawing order.
    const std::vector<GuiRecord>& LastPass() const { return last_; }
    // What the pass that is running has drawn so far.
    const std::vector<GuiRecord>& CurrentPass() const { return current_; }
    int PassCount() const { return passCount_; }
    bool InPass() const { return inPass_; }

    // Texts of the labels of the last finished pass, in drawing order; labels that
    // only show a texture (a backdrop) have none and are left out.
    std::vector<std::string> LabelTexts() const;
    // Buttons of the last finished pass.
    std::vector<GuiRecord> Buttons() const;

private:
    std::optional<Vector2> pending_;
    std::optional<Vector2> active_;
    std::vector<GuiRecord> current_;
    std::vector<GuiRecord> last_;
    bool followPointerInput_ = false;
    int passCount_ = 0;
    bool inPass_ = false;
};

} // namespace Platform
