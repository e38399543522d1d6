#pragma once
// Base of everything a canvas draws: a colour and whether it takes pointer hits.
// The component's enabled switch decides whether it is drawn; a graphic that is
// not drawn is never hit either.
#include "Platform/Math/Color.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    // Takes pointer hits and so blocks what lies behind it, even when transparent.
    bool raycastTarget = true;

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    Ref<RectTransform> GetRectTransform() const;
    // The canvas that draws this graphic (the outermost canvas above it).
    Ref<Canvas> GetCanvas() const;

    // Drawn: enabled, on an active object, under an active and enabled canvas.
    bool IsDrawn() const;
    // Whether a press at this screen point (pixels) lands on this graphic.
    bool Raycast(Vector2 screenPoint) const;

protected:
    Graphic() = default;
    explicit Graphic(Color color) : color_(color) {}
    Graphic(const Graphic&) = default;

private:
    Color color_ = Color::White();
};

} // namespace Platform
