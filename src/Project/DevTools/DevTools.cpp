#include "Project/DevTools/DevTools.h"

#include "Project/DevTools/DevToolsRoot.h"
#include "Project/Game/HudWidgets.h"

#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Platform/UI/UI.h"
#include "Platform/UI/UIFactory.h"
#include "Tessaro/Debugging/GUIDebugger.h"

using namespace Platform;
using Tessaro::FPSCounter;
using Tessaro::GUIDebugger;
using namespace HudWidgets;

namespace {

// Above the game's own interface.
constexpr int kSortingOrder = 100;

const Color kDim(0.0f, 0.0f, 0.0f, 0.7f);
const Color kCard(0.12f, 0.12f, 0.14f, 0.97f);
const Color kButton(0.28f, 0.3f, 0.36f, 1.0f);
const Color kCaption(0.8f, 0.85f, 0.95f, 1.0f);

Button& PanelButton(const char* name, Component& parent, const char* caption, Vector2 position, Vector2 size) {
    return MakeButton(name, parent, caption, kButton, {0.5f, 1.0f}, position, size, 40, FontStyle::Normal);
}

// The panel, hidden until its button opens it; the dimmed backdrop keeps presses
// from reaching the game behind it.
DebugManager& BuildDebugPanel(Canvas& canvas, const DevToolsLinks& links) {
    DebugManager& debug = canvas.GetGameObject().AddComponent<DebugManager>();

    Button& open = MakeButton(DevToolsButtons::Open, canvas, "Debug", Color(0.1f, 0.13f, 0.22f, 0.85f), {1.0f, 0.0f},
                              {-110, 120}, {150, 130}, 34, FontStyle::Normal);
    open.onClick.AddStoredListener(debug, &DebugManager::OpenDebugMenu);

    Image& backdrop = UIFactory::CreateImage("DebugPanel", canvas, kDim);
    backdrop.GetComponent<RectTransform>()->StretchToParent();
    Image& card = UIFactory::CreateImage("Card", backdrop, kCard);
    card.sprite = "rounded";
    Place(card, {0.5f, 0.5f}, {0, 0}, {900, 1400});

    Text& title = Label("Title", card, "Debug Panel", 64);
    title.fontStyle = FontStyle::Bold;
    Place(title, {0.5f, 1.0f}, {0, -80}, {820, 90});
    Text& levelName = Label("LevelNameText", card, links.levelName, 40);
    levelName.SetColor(kCaption);
    Place(levelName, {0.5f, 1.0f}, {0, -160}, {820, 60});
    Text& lastAction = Label("LastActionText", card, "Last Action\n", 36);
    lastAction.SetColor(kCaption);
    Place(lastAction, {0.5f, 1.0f}, {0, -260}, {820, 110});

    Button& gizmos = PanelButton(DevToolsButtons::Gizmos, card, "", {0, -430}, {600, 140});
    // Reads as the panel will write it after a toggle.
    Text& gizmosText = Label("GizmosText", gizmos, debug.gizmosVisibility == DebugState::On ? "Gizmos\nON" : "Gizmos\nOFF", 40);
    gizmosText.GetComponent<RectTransform>()->StretchToParent();
    gizmos.onClick.AddStoredListener(debug, &DebugManager::ToggleGizmosVisibility);

    Text& timeScale = Label("TimeScaleText", card, "Current Time Scale : 1.0", 40);
    Place(timeScale, {0.5f, 1.0f}, {0, -580}, {820, 60});
    Slider& slider = UIFactory::CreateSlider(DevToolsTimeScaleSlider, card);
    Place(slider, {0.5f, 1.0f}, {0, -660}, {700, 60});
    slider.SetMaxValue(3.0f);
    slider.SetValueWithoutNotify(1.0f);
    slider.interactable = false; // the panel hands it over when it opens

    Button& resetTime = PanelButton(DevToolsButtons::ResetTimeScale, card, "Reset Time Scale", {0, -790}, {600, 120});
    resetTime.onClick.AddStoredListener(debug, &DebugManager::ResetTimeScale);
    Button& resetData = PanelButton(DevToolsButtons::ResetData, card, "Reset Saved Data", {0, -950}, {600, 120});
    resetData.GetComponent<Image>()->SetColor(Color(0.7f, 0.22f, 0.25f, 1.0f));
    resetData.onClick.AddStoredListener(debug, &DebugManager::ResetSavedData);
    Button& close = PanelButton(DevToolsButtons::Close, card, "Close", {0, -1250}, {600, 140});
    close.onClick.AddStoredListener(debug, &DebugManager::CloseDebugMenu);

    backdrop.GetGameObject().SetActive(false);

    debug.SetSceneData({backdrop.GetGameObject(), lastAction, timeScale, slider, levelName});
    debug.gizmosText = gizmosText;
    debug.gizmoObjects = links.gizmoObjects;
    if (links.onDataReset) debug.onDataReset.AddListener(Callable<void()>::Make(links.onDataReset));
    return debug;
}

void AddWatches(const DevToolsLinks& links, const Ref<FPSCounter>& counter) {
    GUIDebugger& debugger = GameObject::Create("GUIDebugger").AddComponent<GUIDebugger>();
    int id = 0;
    debugger.AddFloat("Time Scale", links.timeScale ? links.timeScale : [] { return Time::TimeScale(); }, id);
    if (links.selectedContainer) debugger.AddString("Selected", links.selectedContainer, id);
    if (links.movesLeft) debugger.AddInt("Moves Left", links.movesLeft, id);
    debugger.AddFloat("Frame Rate",
                      links.frameRate ? links.frameRate : [counter] { return counter ? counter->FramesPerSecond() : 0.0f; },
                      id);
}

} // namespace

void BuildDevTools(const DevToolsLinks& links) {
    UI::Install();
    Canvas& canvas = UIFactory::CreateCanvas("DevTools");
    canvas.sortingOrder = kSortingOrder;
    Ref<CanvasScaler> existing = canvas.GetComponent<CanvasScaler>();
    CanvasScaler& scaler = existing ? *existing : canvas.GetGameObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;

    DevToolsRoot& root = canvas.GetGameObject().AddComponent<DevToolsRoot>();

    // Frame rate under the moves counter, top left.
    Text& fpsText = Label("FPSText", canvas, "", 32, Color::White(), TextAnchor::UpperLeft);
    Place(fpsText, {0.0f, 1.0f}, {40, -190}, {320, 100}, {0.0f, 1.0f});
    FPSCounter& counter = GameObject::Create("FPSCounter").AddComponent<FPSCounter>();
    counter.SetLabels(fpsText);

    root.debugManager = BuildDebugPanel(canvas, links);
    root.fpsCounter = counter;
    root.fpsText = fpsText;
    AddWatches(links, counter);
}

DevToolsState ReadDevToolsState() {
    DevToolsState state;
    Ref<DevToolsRoot> root = Engine::FindObjectOfType<DevToolsRoot>(true);
    if (!root) return state;
    state.present = true;
    state.debugPanelOpen = root->debugManager && root->debugManager->IsPanelOpen();
    state.fpsText = root->fpsText ? root->fpsText->GetText() : std::string();
    return state;
}
