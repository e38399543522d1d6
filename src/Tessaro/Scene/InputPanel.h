#pragma once
// A user-interface panel (normally full screen) that catches pointer presses,
// releases, drags and exits and raises each as up to three events: with the
// position scaled to a 1536-unit-wide space, without arguments, and with the
// platform's full pointer record (raw pixels).
#include "Tessaro/Scene/MonoSingleton.h"

#include "Platform/Scene/Event.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerHandlers.h"

class PositionEvent : public Platform::Event<Platform::Vector2> {};
class PointerEventDataEvent : public Platform::Event<Platform::PointerEventData> {};
class EmptyEvent : public Platform::Event<> {};

class InputPanel final : public Tessaro::MonoSingleton<InputPanel>,
                         public Platform::IPointerDownHandler,
                         public Platform::IPointerUpHandler,
                         public Platform::IDragHandler,
                         public Platform::IPointerExitHandler {
public:
    PointerEventDataEvent OnDragFullInfo;
    PointerEventDataEvent OnPointerDownFullInfo;
    PointerEventDataEvent OnPointerUpFullInfo;
    PointerEventDataEvent OnPointerExitFullInfo;
    PositionEvent OnDragDelta;
    PositionEvent OnDragPosition;
    PositionEvent OnPointDownPosition;
    PositionEvent OnPointerUpPosition;
    PositionEvent OnPointerExitPosition;
    EmptyEvent OnPointerDownEvent;
    EmptyEvent OnPointerUpEvent;
    EmptyEvent OnPointerExitEvent;

    void Awake() override;
    void Enable();
    void Disable();

    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

    // A screen position in pixels, in the resolution-independent space.
    static Platform::Vector2 Scaled(Platform::Vector2 pixels);

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(OnDragFullInfo);
        v(OnPointerDownFullInfo);
        v(OnPointerUpFullInfo);
        v(OnPointerExitFullInfo);
        v(OnDragDelta);
        v(OnDragPosition);
        v(OnPointDownPosition);
        v(OnPointerUpPosition);
        v(OnPointerExitPosition);
        v(OnPointerDownEvent);
        v(OnPointerUpEvent);
        v(OnPointerExitEvent);
        v(inputImage);
    }

private:
    Platform::Ref<Platform::Image> inputImage;
};
