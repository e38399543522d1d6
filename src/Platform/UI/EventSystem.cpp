#include "Platform/UI/EventSystem.h"

#include "Platform/Core/Guarded.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/UI.h"

#include <algorithm>

namespace Platform {

namespace {

struct PointerState {
    PointerEventData data;
    bool pressed = false;
    Vector2 lastPosition;
    // The objects the pointer is over, deepest first, as they were when it got there.
    std::vector<Ref<GameObject>> hovered;
};

PointerState& State() {
    static PointerState state;
    return state;
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (dynamic_cast<Handler*>(&c) && c.IsActiveAndEnabled()) return true;
    }
    return false;
}

// Calls every active, enabled handler of the kind on the object. Handlers may
// destroy or switch off anything, so each one is checked again just before its call.
// A handler that fails is reported and the pointer's bookkeeping goes on, so the
// press still ends and the frame is not cut short.
template <class Handler, class Call>
void Execute(const Ref<GameObject>& target, const char* event, Call&& call) {
    GameObject* object = target.Get();
    if (!object) return;
    std::vector<std::pair<Ref<Component>, Handler*>> handlers;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& c = object->ComponentAt(i);
        if (auto* h = dynamic_cast<Handler*>(&c); h && c.IsActiveAndEnabled()) handlers.emplace_back(Ref<Component>(c), h);
    }
    for (auto& entry : handlers) {
        if (!entry.first || !entry.first->IsActiveAndEnabled()) continue;
        Component& c = *entry.first;
        Handler& handler = *entry.second;
        Guarded([&] { return std::string(event) + " of a component on \"" + c.Name() + "\""; }, [&] { call(handler); });
    }
}

// The first object from `from` up through its ancestors with a handler of the kind.
template <class Handler>
Ref<GameObject> HandlerAbove(const Ref<GameObject>& from) {
    const GameObject* start = from.Get();
    for (const Transform* t = start ? &start->GetTransform() : nullptr; t != nullptr; t = t->ParentPtr())
        if (HasHandler<Handler>(t->GetGameObject())) return Ref<GameObject>(t->GetGameObject());
    return {};
}

std::vector<Ref<GameObject>> ChainFrom(const Ref<GameObject>& deepest) {
    std::vector<Ref<GameObject>> chain;
    const GameObject* start = deepest.Get();
    for (const Transform* t = start ? &start->GetTransform() : nullptr; t != nullptr; t = t->ParentPtr())
        chain.emplace_back(t->GetGameObject());
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Exit to what the pointer left, enter to what it reached; objects it is still
// over (shared ancestors) hear nothing.
void MoveHoverTo(const Ref<GameObject>& deepest) {
    PointerState& s = State();
    std::vector<Ref<GameObject>> next = ChainFrom(deepest);
    if (!next.empty() && !s.hovered.empty() && next.front() == s.hovered.front()) return;
    std::vector<Ref<GameObject>> previous = std::move(s.hovered);
    s.hovered = next;
    for (const Ref<GameObject>& object : previous)
        if (!Contains(next, object))
            Execute<IPointerExitHandler>(object, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    s.data.pointerEnter = deepest;
    for (const Ref<GameObject>& object : next)
        if (!Contains(previous, object))
            Execute<IPointerEnterHandler>(object, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void MoveTo(Vector2 position) {
    PointerState& s = State();
    s.data.delta = position - s.lastPosition;
    s.data.position = position;
    s.lastPosition = position;
}

void Press(Vector2 position) {
    PointerState& s = State();
    PointerEventData& d = s.data;
    MoveTo(position);
    d.delta = Vector2::Zero();
    d.pressPosition = position;
    d.eligibleForClick = true;
    d.dragging = false;
    RaycastResult hit = EventSystem::Raycast(position);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    s.pressed = true;

    MoveHoverTo(hit.gameObject);
    Ref<GameObject> pressed = HandlerAbove<IPointerDownHandler>(hit.gameObject);
    Execute<IPointerDownHandler>(pressed, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a down handler a click handler takes the press, so a click needs no down.
    if (!pressed) pressed = HandlerAbove<IPointerClickHandler>(hit.gameObject);
    d.pointerPress = pressed;
    d.rawPointerPress = hit.gameObject;
    d.pointerDrag = HandlerAbove<IDragHandler>(hit.gameObject);
}

void Drag(Vector2 position) {
    PointerState& s = State();
    PointerEventData& d = s.data;
    MoveTo(position);
    if (!s.pressed) return;
    RaycastResult hit = EventSystem::Raycast(position);
    d.pointerCurrentRaycast = hit;
    MoveHoverTo(hit.gameObject);
    if (!d.IsPointerMoving() || !d.pointerDrag) return;
    d.dragging = true;
    Execute<IDragHandler>(d.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(Vector2 position, bool allowClick) {
    PointerState& s = State();
    PointerEventData& d = s.data;
    MoveTo(position);
    RaycastResult hit = EventSystem::Raycast(position);
    d.pointerCurrentRaycast = hit;

    Ref<GameObject> pressed = d.pointerPress;
    Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Ref<GameObject> clickHere = HandlerAbove<IPointerClickHandler>(hit.gameObject);
    if (allowClick && d.eligibleForClick && pressed && pressed == clickHere)
        Execute<IPointerClickHandler>(pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });

    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress = {};
    d.rawPointerPress = {};
    d.pointerDrag = {};
    s.pressed = false;
    MoveHoverTo({});
}

} // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    std::vector<Ref<Graphic>> graphics = UI::GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) hits.push_back({Ref<GameObject>((*it)->GetGameObject()), *it, screenPoint});
    return hits;
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    std::vector<Ref<Graphic>> graphics = UI::GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) return {Ref<GameObject>((*it)->GetGameObject()), *it, screenPoint};
    RaycastResult none;
    none.screenPosition = screenPoint;
    return none;
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    PointerState& s = State();
    switch (input.action) {
    case PointerAction::Down:
        // A press while pressed means the release was lost: end the old press
        // without a click before starting the new one.
        if (s.pressed) Release(input.position, false);
        Press(input.position);
        break;
    case PointerAction::Move: Drag(input.position); break;
    case PointerAction::Up:
        if (s.pressed) Release(input.position, true);
        else MoveTo(input.position);
        break;
    }
}

void EventSystem::ProcessFrame() {
    if (Input::FramePointerEvents().empty()) return;
    // Handlers may queue input of their own; this frame's list stays as it came.
    std::vector<PointerInput> events = Input::FramePointerEvents();
    for (const PointerInput& e : events) ProcessPointer(e);
}

const PointerEventData& EventSystem::CurrentPointer() { return State().data; }

bool EventSystem::IsPointerPressed() { return State().pressed; }

bool EventSystem::IsPointerOverGameObject() { return State().pressed && static_cast<bool>(State().data.pointerEnter); }

void EventSystem::Reset() { State() = PointerState{}; }

} // namespace Platform
