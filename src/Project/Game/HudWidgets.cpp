/*
 * Builds labels and buttons through UIFactory, sets their look and returns references, so a caller
 * can go on adjusting the piece it gets.
 */
#include "Project/Game/HudWidgets.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/UIFactory.h"

using namespace Platform;

namespace HudWidgets {

RectTransform& Place(Component& element, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    return UIFactory::Place(element, anchor, position, size, pivot);
}

Text& Label(const char* name, Component& parent, std::string text, int size, Color color, TextAnchor align) {
    Text& t = UIFactory::CreateText(name, parent, std::move(text));
    t.fontSize = size;
    t.alignment = align;
    t.SetColor(color);
    t.raycastTarget = false;
    return t;
}

Button& MakeButton(const char* name, Component& parent, const char* caption, Color color, Vector2 anchor,
                   Vector2 position, Vector2 size, int captionSize, FontStyle captionStyle) {
    Button& b = UIFactory::CreateButton(name, parent, caption);
    // Relies on CreateButton having put an Image on the button's own object.
    b.GetComponent<Image>()->SetColor(color);
    b.GetComponent<Image>()->sprite = "rounded";
    // With the default centre pivot, a 200 wide button at x 0 reaches 100 to each side of its
    // anchor.
    Place(b, anchor, position, size);
    // A button with no Text beneath it skips the caption styling and is still returned.
    if (auto text = b.GetGameObject().GetComponentInChildren<Text>()) {
        text->fontSize = captionSize;
        text->fontStyle = captionStyle;
        text->SetColor(Color::White());
    }
    return b;
}

} // namespace HudWidgets
