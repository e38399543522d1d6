/*
 * Looks up a graphic's rectangle and outermost canvas afresh on each call, then decides from them
 * whether it is drawn and hit.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenToCanvas.h"

namespace Platform {

Ref<RectTransform> Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Ref<Canvas> Graphic::GetCanvas() const { return Canvas::OutermostAbove(GetTransform()); }

bool Graphic::IsDrawn() const {
    if (!IsActiveAndEnabled()) return false;
    Ref<Canvas> canvas = GetCanvas();
    // No canvas above means not drawn; a disabled nested canvas does not count here.
    return canvas && canvas->IsActiveAndEnabled();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget || !IsDrawn()) return false;
    Ref<RectTransform> rect = GetRectTransform();
    // Without a RectTransform there is no area to hit.
    return rect && RectangleContainsScreenPoint(*rect, screenPoint, rect->EventCamera());
}

} // namespace Platform
