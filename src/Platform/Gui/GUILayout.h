#pragma once
// Automatic layout: controls are placed one after another without rectangles.
// Rows stack downwards from the top left of the screen (or of an area); inside a horizontal row
// controls go left to right. A control is as large as its content plus its
// style's padding unless a fixed width or height option says otherwise. Margins of
// neighbours collapse: the gap between two controls is the larger of the two.
#include "Platform/Gui/GUIContent.h"
#include "Platform/Gui/GUILayoutOption.h"
#include "Platform/Gui/GUIStyle.h"
#include "Platform/Gui/Texture2D.h"
#include "Platform/Math/Rect.h"

#include <string_view>

namespace Platform {

class GUILayout {
public:
    static GUILayoutOption Width(float width) { return {GUILayoutOption::Type::FixedWidth, width}; }
    static GUILayoutOption Height(float height) { return {GUILayoutOption::Type::FixedHeight, height}; }

    // Rows stack down from the area's top left instead of the screen's until
    // EndArea. Areas do not nest: a second BeginArea moves the one that is open.
    static void BeginArea(const Rect& area);
    static void EndArea();

    // Rows do not nest: a row begun inside a row continues the outer one.
    static void BeginHorizontal();
    static void EndHorizontal();

    static void Label(std::string_view text, const GUILayoutOptions& options = {});
    static void Label(std::string_view text, const GUIStyle& style, const GUILayoutOptions& options = {});
    static void Label(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});

    static bool Button(std::string_view text, const GUILayoutOptions& options = {});
    static bool Button(const Texture2D& image, const GUILayoutOptions& options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});

    // The rectangle the next control with this content, style and options gets;
    // advances the layout.
    static Rect Place(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options);

private:
    friend class GUI;
    static void ResetLayout();
};

} // namespace Platform
