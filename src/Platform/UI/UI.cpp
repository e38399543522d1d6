#include "Platform/UI/UI.h"

#include "Platform/Scene/Engine.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Selectable.h"

#include <algorithm>

namespace Platform {

namespace {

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
        UpdateLayouts();
        EventSystem::ProcessFrame();
    });
    // A pointer held across a reset would point at objects of a scene that is gone.
    Engine::RegisterResetHook([] { EventSystem::Reset(); });
}

void UI::UpdateLayouts() {
    // Which canvases are roots changes only with the hierarchy, so the scene is searched only then.
    static uint64_t listedAt = 0;
    static bool listed = false;
    static std::vector<Ref<Canvas>> roots;
    const uint64_t structure = GameObject::StructureVersion();
    if (!listed || listedAt != structure) {
        roots.clear();
        // Inactive ones too: switching an object on or off is no change of structure.
        for (Ref<Canvas>& canvas : Engine::FindObjectsOfType<Canvas>(true))
            if (canvas->IsRootCanvas()) roots.push_back(canvas);
        listedAt = structure;
        listed = true;
    }
    for (Ref<Canvas>& canvas : roots)
        if (canvas && canvas->GetGameObject().ActiveInHierarchy()) canvas->UpdateLayoutIfChanged();
}

std::vector<Ref<Canvas>> UI::CanvasesInDrawOrder() {
    std::vector<Ref<Canvas>> canvases;
    for (Ref<Canvas>& canvas : Engine::FindObjectsOfType<Canvas>())
        if (canvas->IsEnabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
    // Stable: canvases that tie keep hierarchy order, so the later one draws on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        if (a->IsOverlay() != b->IsOverlay()) return !a->IsOverlay();
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

std::vector<Ref<Graphic>> UI::GraphicsInDrawOrder() {
    std::vector<Ref<Graphic>> graphics;
    for (const Ref<Canvas>& canvas : CanvasesInDrawOrder()) CollectGraphics(canvas->GetGameObject(), graphics);
    return graphics;
}

std::vector<UIDrawItem> UI::CollectDrawList() {
    UpdateLayouts();
    std::vector<UIDrawItem> items;
    for (const Ref<Canvas>& canvas : CanvasesInDrawOrder()) {
        std::vector<Ref<Graphic>> graphics;
        CollectGraphics(canvas->GetGameObject(), graphics);
        for (const Ref<Graphic>& graphic : graphics) {
            Ref<RectTransform> rect = graphic->GetRectTransform();
            if (!rect) continue;
            UIDrawItem item;
            item.graphic = graphic;
            item.canvas = canvas;
            item.corners = rect->ScreenCorners();
            item.bounds = rect->ScreenRect();
            Vector2 up = rect->LocalToScreenPoint({0.0f, 1.0f}) - rect->LocalToScreenPoint({0.0f, 0.0f});
            item.pixelsPerUnit = up.Magnitude();
            if (Ref<Selectable> control = graphic->GetComponent<Selectable>()) item.interactable = control->interactable;
            if (Ref<Button> button = graphic->GetComponent<Button>()) item.pressed = button->IsPressed();
            items.push_back(item);
        }
    }
    return items;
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
