#pragma once
// Builds user-interface objects the way scene builders and tests need them: each
// element is a new object with a RectTransform, placed under a parent element
// (or canvas) without moving it. Under a template parent the new object is a
// template too.
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

#include <string>

namespace Platform {

class UIFactory {
public:
    // A root object with a RectTransform, a CanvasScaler (one unit per pixel until
    // set otherwise: configure this one, a second scaler is ignored) and the canvas.
    static Canvas& CreateCanvas(std::string name, Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpaceOverlay);
    // An empty element, 100 x 100, centred in the parent.
    static RectTransform& CreateElement(std::string name, Component& parent);
    static Image& CreateImage(std::string name, Component& parent, Color color = Color::White());
    // A label, 160 x 30.
    static Text& CreateText(std::string name, Component& parent, std::string text);
    // A white 160 x 30 image with a button and, when a label is given, a centred
    // label child filling it that lets presses through to the button.
    static Button& CreateButton(std::string name, Component& parent, std::string label = {});
    // A 160 x 20 slider: its background image takes the presses; children "Fill"
    // and "Handle" show the value.
    static Slider& CreateSlider(std::string name, Component& parent);
    // Pins an element at one anchor point with a position, size and pivot.
    static RectTransform& Place(Component& element, Vector2 anchor, Vector2 position, Vector2 size,
                                Vector2 pivot = {0.5f, 0.5f});
};

} // namespace Platform
