#pragma once
// How a control looks and how much room it takes. Styles are plain values: code
// copies the skin's style, changes a few fields and passes the copy to a control.
// Labels draw their text from the top left of the padded area; buttons centre
// their content.
#include "Platform/Math/Color.h"
#include "Platform/Math/Rect.h"

#include <string>

namespace Platform {

struct GUIStyle {
    std::string name;
    // 0 means the skin's font size.
    int fontSize = 0;
    Color textColor = Color::White();
    // Part of the background image that is not stretched.
    RectOffset border;
    // Space between the control's edge and its content.
    RectOffset padding;
    // Space automatic layout keeps free around the control.
    RectOffset margin;
    // How far the background reaches beyond the control's rectangle.
    RectOffset overflow;

    bool operator==(const GUIStyle& o) const = default;
};

struct GUISkin {
    int fontSize = 13;
    GUIStyle label;
    GUIStyle button;

    bool operator==(const GUISkin& o) const = default;

    // The engine's look: plain labels, framed buttons with centred content.
    static GUISkin Default();
};

} // namespace Platform
