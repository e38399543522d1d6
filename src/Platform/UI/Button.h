#pragma once
// A push button: a press and a release over the same button click it. It needs a
// hit-target graphic (an Image) on its object or on a child to be reachable.
#include "Platform/Scene/Event.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

class Button final : public ComponentOf<Button, Selectable>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    Event<> onClick;

    // Held down by the pointer right now (for drawing a pressed look).
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void VisitReferences(ReferenceVisitor& v) override { v(onClick); }

private:
    bool pressed_ = false;
};

} // namespace Platform
