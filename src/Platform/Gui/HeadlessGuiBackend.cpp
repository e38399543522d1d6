/*
 * Records GUI passes in memory and turns clicks into button results. A click waits in pending_,
 * becomes active_ when a pass begins, and is used up by the first button whose rectangle contains
 * it. Drawn controls collect in current_ and move to last_ when the pass ends, so the queries for
 * labels and buttons see finished passes only.
 */
#include "Platform/Gui/HeadlessGuiBackend.h"

#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"

#include <algorithm>

namespace Platform {

void HeadlessGuiBackend::BeginPass() {
    // A pass still open is finished first, so its records reach last_ and it is counted.
    if (inPass_) EndPass();
    inPass_ = true;
    current_.clear();
    active_ = pending_;
    pending_.reset();
    // A queued Click wins over pointer input. Among several releases in a frame the last one
    // counts, because each overwrites active_.
    if (followPointerInput_ && !active_) {
        // Pointer input has its origin at the bottom left; the GUI's is at the top left.
        for (const PointerInput& p : Input::FramePointerEvents())
            if (p.action == PointerAction::Up)
                active_ = Vector2(p.position.x, static_cast<float>(Screen::Height()) - p.position.y);
    }
}

void HeadlessGuiBackend::EndPass() {
    // Without this check a stray call would replace the last pass's records with an empty list.
    if (!inPass_) return;
    inPass_ = false;
    // A click that hit no button is gone, as on a real screen.
    active_.reset();
    last_.swap(current_);
    current_.clear();
    ++passCount_;
}

void HeadlessGuiBackend::DrawLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    current_.push_back({GuiControl::Label, rect, content, style, false});
}

bool HeadlessGuiBackend::DrawButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    bool clicked = active_ && rect.Contains(*active_);
    if (clicked) active_.reset(); // one click presses one button
    current_.push_back({GuiControl::Button, rect, content, style, clicked});
    return clicked;
}

Vector2 HeadlessGuiBackend::MeasureText(std::string_view text, int fontSize) const {
    if (text.empty()) return {0.0f, 0.0f};
    int lines = 1;
    int column = 0;
    int widest = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            ++lines;
            column = 0;
            continue;
        }
        // Count code points, not bytes: continuation bytes start with 10.
        if ((c & 0xC0) != 0x80) widest = std::max(widest, ++column);
    }
    // "ab\ncde" at font size 10 has two lines and a widest line of 3, giving 15 x 25.
    float size = static_cast<float>(fontSize);
    return {static_cast<float>(widest) * size * AdvancePerFontSize,
            static_cast<float>(lines) * size * LineHeightPerFontSize};
}

void HeadlessGuiBackend::Click(Vector2 point) { pending_ = point; }

std::vector<std::string> HeadlessGuiBackend::LabelTexts() const {
    std::vector<std::string> texts;
    for (const GuiRecord& r : last_)
        if (r.control == GuiControl::Label) texts.push_back(r.content.text);
    return texts;
}

std::vector<GuiRecord> HeadlessGuiBackend::Buttons() const {
    std::vector<GuiRecord> buttons;
    for (const GuiRecord& r : last_)
        if (r.control == GuiControl::Button) buttons.push_back(r);
    return buttons;
}

} // namespace Platform
