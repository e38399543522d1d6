/*
 * Builds the default skin, whose label and button styles share a light grey text but differ in
 * spacing.
 */
#include "Platform/Gui/GUIStyle.h"

namespace Platform {

GUISkin GUISkin::Default() {
    GUISkin skin;
    skin.label.name = "label";
    skin.label.textColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
    skin.label.padding = RectOffset(2, 2, 1, 2);
    skin.label.margin = RectOffset(4, 4, 2, 2);

    skin.button.name = "button";
    skin.button.textColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
    skin.button.border = RectOffset(6, 6, 4, 4);
    skin.button.padding = RectOffset(6, 6, 3, 3);
    skin.button.margin = RectOffset(4, 4, 3, 3);
    // Neither style sets fontSize, so both stay at 0 and use the skin's 13.
    return skin;
}

} // namespace Platform
