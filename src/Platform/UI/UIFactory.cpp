/*
 * Assembles interface objects out of components and returns references to them, keeping no state
 * of its own. The simple builders share two helpers that create and parent the object but leave
 * its layout unwritten; composite controls then use a background image as the parent of their
 * parts. Adjustments such as colour, anchors and size come after creation, through the returned
 * reference.
 */
#include "Platform/UI/UIFactory.h"

namespace Platform {

Canvas& UIFactory::CreateCanvas(std::string name, Canvas::RenderMode mode) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasScaler>();
    // Added last, so the rectangle and the scaler are already on the object when the canvas joins
    // it.
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.renderMode = mode;
    return canvas;
}

namespace {

// An element not laid out yet: the callers below lay it out once, with its size.
RectTransform& NewElement(std::string name, Component& parent) {
    // Whether the new object is a template is decided by the parent's object, so a template
    // subtree does not get live children. The parent is set before the RectTransform is added.
    Transform& parentTransform = parent.GetTransform();
    GameObject& object = parentTransform.GetGameObject().IsTemplate() ? GameObject::CreateTemplate(std::move(name))
                                                                       : GameObject::Create(std::move(name));
    object.GetTransform().SetParent(&parentTransform, false);
    return object.AddComponent<RectTransform>();
}

// Leaves the layout to the caller: CreateImage applies it as it stands, CreateButton by setting a
// size.
Image& NewImage(std::string name, Component& parent, Color color) {
    RectTransform& rect = NewElement(std::move(name), parent);
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

} // namespace

RectTransform& UIFactory::CreateElement(std::string name, Component& parent) {
    RectTransform& rect = NewElement(std::move(name), parent);
    rect.ApplyLayout();
    return rect;
}

Image& UIFactory::CreateImage(std::string name, Component& parent, Color color) {
    Image& image = NewImage(std::move(name), parent, color);
    image.GetComponent<RectTransform>()->ApplyLayout();
    return image;
}

Text& UIFactory::CreateText(std::string name, Component& parent, std::string text) {
    RectTransform& rect = NewElement(std::move(name), parent);
    rect.SetSizeDelta({160.0f, 30.0f});
    Text& label = rect.GetGameObject().AddComponent<Text>();
    label.SetText(std::move(text));
    return label;
}

Button& UIFactory::CreateButton(std::string name, Component& parent, std::string label) {
    Image& image = NewImage(std::move(name), parent, Color::White());
    image.GetComponent<RectTransform>()->SetSizeDelta({160.0f, 30.0f});
    Button& button = image.GetGameObject().AddComponent<Button>();
    // An empty label gives no Text child at all, so callers that look one up must expect an empty
    // result.
    if (!label.empty()) {
        Text& text = CreateText("Text", image, std::move(label));
        text.GetComponent<RectTransform>()->StretchToParent();
        text.alignment = TextAnchor::MiddleCenter;
        // The label covers the whole button and lies in front of it, so as a pointer target it
        // would stand between the pointer and the image.
        text.raycastTarget = false;
    }
    return button;
}

Slider& UIFactory::CreateSlider(std::string name, Component& parent) {
    Image& background = CreateImage(std::move(name), parent, Color(0.8f, 0.8f, 0.8f, 1.0f));
    background.GetComponent<RectTransform>()->SetSizeDelta({160.0f, 20.0f});
    Slider& slider = background.GetGameObject().AddComponent<Slider>();

    Image& fill = CreateImage("Fill", background, Color(0.3f, 0.6f, 1.0f, 1.0f));
    fill.raycastTarget = false;
    RectTransform& fillRect = *fill.GetComponent<RectTransform>();
    // Both anchors sit on the left edge and span the full height. With a zero size delta the fill
    // is as tall as the background, 20 units, and has no width until the slider's value gives it
    // one.
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetSizeDelta({0.0f, 0.0f});

    Image& handle = CreateImage("Handle", background);
    handle.raycastTarget = false;
    RectTransform& handleRect = *handle.GetComponent<RectTransform>();
    handleRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    handleRect.SetSizeDelta({20.0f, 0.0f});

    slider.fillRect = fillRect;
    slider.handleRect = handleRect;
    // Comes after both rectangles are handed over, since the slider can place just the parts it
    // knows.
    slider.UpdateVisuals();
    return slider;
}

// The element must already have a RectTransform. Using one anchor for both corners means nothing
// stretches, so the size is the real width and height. With anchor (0.5, 1), position (0, -80),
// size (820, 90) and a centred pivot, the element spans 35 to 125 units below the parent's top
// edge.
RectTransform& UIFactory::Place(Component& element, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    RectTransform& r = *element.GetComponent<RectTransform>();
    r.SetLayout(anchor, anchor, pivot, position, size);
    return r;
}

} // namespace Platform
