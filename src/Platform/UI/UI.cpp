/*
 * Hooks layout and pointer events into the early stage of the frame and works out what is drawn,
 * in which order. Root canvases come from a list that is rebuilt when the hierarchy's structure
 * version changes; active and enabled state is checked at each use instead. The canvases that draw
 * are sorted, the graphics below each are gathered parent first, and the draw list adds their
 * screen geometry. The working lists are static and unlocked, so these passes must not run on
 * several threads or be re-entered while a draw list is being collected.
 */
#include "Platform/UI/UI.h"

#include "Platform/Scene/Engine.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Selectable.h"

#include <algorithm>

namespace Platform {

namespace {

// Appends an object's graphics before those of its children, so a child draws over its parent and
// a later sibling over an earlier one. An inactive object cuts off its whole subtree, while a
// disabled graphic drops out alone. ActiveSelf() is enough here because the walk starts at a
// canvas already known to be active in the hierarchy.
void CollectGraphics(const GameObject& object, std::vector<Ref<Graphic>>& out) {
    if (!object.ActiveSelf()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (auto* g = dynamic_cast<Graphic*>(&c); g && g->IsEnabled() && g->IsAlive()) out.emplace_back(g);
    }
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) CollectGraphics(t.GetChild(i).GetGameObject(), out);
}

} // namespace

void UI::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::RegisterSystem(FrameStage::Early, [] {
        // Layout goes first, so the events of this frame meet the rectangles of this frame.
        UpdateLayouts();
        EventSystem::ProcessFrame();
    });
    // A pointer held across a reset would point at objects of a scene that is gone.
    Engine::RegisterResetHook([] { EventSystem::Reset(); });
}

namespace {

// What the per-frame passes keep between frames: the root canvases (searched for
// again only when the hierarchy changed) and the room of their working lists.
struct FrameLists {
    uint64_t listedAt = 0;
    bool listed = false;
    std::vector<Ref<Canvas>> roots; // switched off ones too: switching is no change of structure
    std::vector<Ref<Canvas>> found;
    std::vector<Ref<Canvas>> ordered;
    std::vector<Ref<Graphic>> graphics;
};

FrameLists& Lists() {
    static FrameLists lists;
    return lists;
}

const std::vector<Ref<Canvas>>& RootCanvases() {
    FrameLists& lists = Lists();
    const uint64_t structure = GameObject::StructureVersion();
    // The flag covers the first call, when the structure version could happen to equal the initial
    // 0.
    if (!lists.listed || lists.listedAt != structure) {
        Engine::FindObjectsOfType(lists.found, true);
        lists.roots.clear();
        for (Ref<Canvas>& canvas : lists.found)
            if (canvas->IsRootCanvas()) lists.roots.push_back(canvas);
        lists.listedAt = structure;
        lists.listed = true;
    }
    return lists.roots;
}

// Overlay canvases go after the others whatever their order number: a camera canvas with order 50
// still draws before an overlay with order 0. Ties return false, which is what keeps the insertion
// sort below stable.
bool DrawsBefore(const Ref<Canvas>& a, const Ref<Canvas>& b) {
    if (a->IsOverlay() != b->IsOverlay()) return !a->IsOverlay();
    return a->sortingOrder < b->sortingOrder;
}

// Into `out`: the canvases that draw, in order. An insertion sort, stable (canvases
// that tie keep hierarchy order, so the later one draws on top) and, unlike
// std::stable_sort, without a scratch buffer to allocate for a handful of canvases.
void OrderCanvases(std::vector<Ref<Canvas>>& out) {
    out.clear();
    for (const Ref<Canvas>& canvas : RootCanvases()) {
        if (!canvas || !canvas->IsEnabled() || !canvas->GetGameObject().ActiveInHierarchy()) continue;
        out.push_back(canvas);
        // With orders 0, 5, 5 in place, a new canvas of order 2 moves past both fives and stops
        // behind the 0.
        for (size_t i = out.size() - 1; i > 0 && DrawsBefore(out[i], out[i - 1]); --i) std::swap(out[i], out[i - 1]);
    }
}

} // namespace

void UI::UpdateLayouts() {
    // Enabled state is not tested, so a disabled canvas on an active object is still laid out.
    for (const Ref<Canvas>& canvas : RootCanvases())
        if (canvas && canvas->GetGameObject().ActiveInHierarchy()) canvas->UpdateLayoutIfChanged();
}

std::vector<Ref<Canvas>> UI::CanvasesInDrawOrder() {
    std::vector<Ref<Canvas>> canvases;
    OrderCanvases(canvases);
    return canvases;
}

std::vector<Ref<Graphic>> UI::GraphicsInDrawOrder() {
    std::vector<Ref<Graphic>> graphics;
    for (const Ref<Canvas>& canvas : CanvasesInDrawOrder()) CollectGraphics(canvas->GetGameObject(), graphics);
    return graphics;
}

std::vector<UIDrawItem> UI::CollectDrawList() {
    std::vector<UIDrawItem> items;
    CollectDrawList(items);
    return items;
}

void UI::CollectDrawList(std::vector<UIDrawItem>& items) {
    UpdateLayouts();
    items.clear();
    FrameLists& lists = Lists();
    OrderCanvases(lists.ordered);
    for (const Ref<Canvas>& canvas : lists.ordered) {
        lists.graphics.clear();
        CollectGraphics(canvas->GetGameObject(), lists.graphics);
        for (const Ref<Graphic>& graphic : lists.graphics) {
            Ref<RectTransform> rect = graphic->GetRectTransform();
            // A graphic without a rectangle has no corners to draw at, so this list can be shorter
            // than GraphicsInDrawOrder().
            if (!rect) continue;
            UIDrawItem item;
            item.graphic = graphic;
            item.canvas = canvas;
            item.corners = rect->ScreenCorners();
            item.bounds = rect->ScreenRect();
            // Subtracting the two points cancels the element's position and leaves one local unit
            // as a screen vector. Its length holds under rotation too: (100, 200) to (100, 202)
            // gives 2 pixels per unit.
            Vector2 up = rect->LocalToScreenPoint({0.0f, 1.0f}) - rect->LocalToScreenPoint({0.0f, 0.0f});
            item.pixelsPerUnit = up.Magnitude();
            // Looks at the graphic's own object alone, so a caption that is a child of a button
            // keeps the defaults while the button's image shows the press.
            if (Ref<Selectable> control = graphic->GetComponent<Selectable>()) item.interactable = control->interactable;
            if (Ref<Button> button = graphic->GetComponent<Button>()) item.pressed = button->IsPressed();
            items.push_back(item);
        }
    }
}

Ref<Button> UI::FindButton(std::string_view name) {
    for (Ref<Button>& button : Engine::FindObjectsOfType<Button>())
        if (button->IsActiveAndEnabled() && button->Name() == name) return button;
    return {};
}

Vector2 UI::ScreenCenter(const RectTransform& rect) { return rect.LocalToScreenPoint(rect.GetRect().Center()); }

std::optional<Vector2> UI::ButtonScreenCenter(std::string_view name) {
    Ref<Button> button = FindButton(name);
    if (!button) return std::nullopt;
    Ref<RectTransform> rect = button->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return ScreenCenter(*rect);
}

} // namespace Platform
