#pragma once
// Contracts a component implements to receive pointer events from the event
// system. A component may implement any number of them:
//
//   class Knob final : public ComponentOf<Knob>, public IPointerDownHandler, public IDragHandler {
//       void OnPointerDown(PointerEventData& e) override;
//       void OnDrag(PointerEventData& e) override;
//   };
//
// Only active, enabled components receive events.
#include "Platform/UI/PointerEventData.h"

namespace Platform {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and a release over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// The pointer moved while pressed.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

// The pointer left the object, or was lifted while over it.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

} // namespace Platform
