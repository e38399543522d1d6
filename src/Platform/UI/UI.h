#pragma once
// The user-interface service: hooks the event system and the layout into the
// frame, and gives renderers and tools their view of what is on screen.
//
// UI::Install() is idempotent; the first canvas to wake calls it, and the game
// and tests may call it up front. Every frame, in the early stage, it writes the
// layout of all canvases into their Transforms and then delivers the frame's
// pointer events (EventSystem.h).
#include "Platform/Math/Rect.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform {

// One graphic as a renderer draws it.
struct UIDrawItem {
    Ref<Graphic> graphic; // an Image or a Text (use graphic.As<Text>())
    Ref<Canvas> canvas;   // the root canvas that draws it
    // Screen pixels, origin bottom left: bottom left, top left, top right, bottom right.
    std::array<Vector2, 4> corners;
    Rect bounds;               // smallest screen rectangle holding the corners
    float pixelsPerUnit = 1.0f; // screen pixels per canvas unit, for font sizes
    bool interactable = true;  // false when a control on the object is switched off
    bool pressed = false;      // a button on the object is held down
};

class UI {
public:
    static void Install();

    // Writes every canvas's layout into its elements' Transforms now.
    static void UpdateLayouts();

    // Active, enabled root canvases, back to front.
    static std::vector<Ref<Canvas>> CanvasesInDrawOrder();
    // Every drawn graphic, back to front.
    static std::vector<Ref<Graphic>> GraphicsInDrawOrder();
    // The same, with the screen geometry a renderer needs (the layout is written first).
    static std::vector<UIDrawItem> CollectDrawList();
    // The same into `items`, emptied first; a renderer that keeps the vector allocates nothing per frame.
    static void CollectDrawList(std::vector<UIDrawItem>& items);

    // The first active, enabled button on an object with this name, in hierarchy order.
    static Ref<Button> FindButton(std::string_view name);
    // The centre of an element's rectangle in screen pixels.
    static Vector2 ScreenCenter(const RectTransform& rect);
    // Where to press a named button: the centre of its rectangle; none when there
    // is no such button or it has no rectangle.
    static std::optional<Vector2> ButtonScreenCenter(std::string_view name);
};

} // namespace Platform
