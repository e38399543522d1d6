/*
 * Builds the developer tools on a canvas of their own and reports their state. BuildDevTools sets
 * up the canvas, fills the strip from the left with the frame-rate chip and the debug button, adds
 * the hidden debug panel, and places the value list's chip on the right. The parts find each other
 * through references stored in components: the panel's in DebugManager, the value list's in
 * ValueListPlacer, and those needed later in DevToolsRoot. ReadDevToolsState starts from that
 * root, so a scene without it reports the tools as absent.
 */
#include "Project/DevTools/DevTools.h"

#include "Project/DevTools/DevToolsRoot.h"
#include "Project/DevTools/ValueListPlacer.h"
#include "Project/Game/HudWidgets.h"
#include "Project/Levels/BoardFraming.h"

#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Platform/UI/UI.h"
#include "Platform/UI/UIFactory.h"
#include "Tessaro/Debugging/GUIDebugger.h"

using namespace Platform;
using Tessaro::FPSCounter;
using Tessaro::GUIDebugger;
using HudWidgets::Label;
using HudWidgets::Place;

namespace {

// Above the game's own interface.
constexpr int kSortingOrder = 100;

// The strip the tools stand in: under the HUD's top band, the full width.
constexpr float kStripTop = Levels::kHudTopBand + 10;
// 130 - 20 = 110 units, which with the 10 added in kStripTop leaves a gap of 10 above and below
// the strip inside its band.
constexpr float kStripHeight = kDevToolsBand - 20;
constexpr float kEdge = 24;

const Color kDim(0.0f, 0.0f, 0.0f, 0.7f);
// Nearly black, so even the frame-rate counter's red reads on it.
const Color kStripChip(0.02f, 0.02f, 0.04f, 0.92f);
const Color kCard(0.12f, 0.12f, 0.14f, 0.97f);
const Color kButton(0.28f, 0.3f, 0.36f, 1.0f);
const Color kCaption(0.8f, 0.85f, 0.95f, 1.0f);

// A grey rounded button placed from the middle of the parent's top edge, so a more negative y puts
// it further down the card.
Button& PanelButton(const char* name, Component& parent, const char* caption, Vector2 position, Vector2 size) {
    Button& b = UIFactory::CreateButton(name, parent, caption);
    b.GetComponent<Image>()->SetColor(kButton);
    b.GetComponent<Image>()->sprite = "rounded";
    Place(b, {0.5f, 1.0f}, position, size);
    // An empty caption leaves the button without a Text child, as for the gizmo switch, which adds
    // a label of its own.
    if (auto text = b.GetGameObject().GetComponentInChildren<Text>()) {
        text->fontSize = 40;
        text->SetColor(Color::White());
    }
    return b;
}

// The panel, hidden until its button opens it; the dimmed backdrop keeps presses
// from reaching the game behind it.
DebugManager& BuildDebugPanel(Canvas& canvas, const DevToolsLinks& links) {
    // Sits on the canvas object and not on the panel, so it stays active while the panel is hidden
    // and can answer the button that opens it.
    DebugManager& debug = canvas.GetGameObject().AddComponent<DebugManager>();

    Button& open = UIFactory::CreateButton(DevToolsButtons::Open, canvas, "Debug");
    open.GetComponent<Image>()->SetColor(kStripChip);
    open.GetComponent<Image>()->sprite = "rounded";
    // Starts at 24 + 250 = 274, 20 units right of the frame-rate chip, which ends at 24 + 230 =
    // 254.
    Place(open, {0.0f, 1.0f}, {kEdge + 250, -kStripTop}, {200, kStripHeight}, {0.0f, 1.0f});
    if (auto text = open.GetGameObject().GetComponentInChildren<Text>()) {
        text->fontSize = 40;
        text->SetColor(Color::White());
    }
    open.onClick.AddStoredListener(debug, &DebugManager::OpenDebugMenu);

    // Created after the open button, so as a later sibling it draws over that button while the
    // panel is open.
    Image& backdrop = UIFactory::CreateImage("DebugPanel", canvas, kDim);
    backdrop.GetComponent<RectTransform>()->StretchToParent();
    // Everything on the panel hangs below the card, and the card below the backdrop, so switching
    // the backdrop switches all of it.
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

    // The caption stays empty because this text changes with the state: the label below is kept by
    // reference, so the panel can rewrite it.
    Button& gizmos = PanelButton(DevToolsButtons::Gizmos, card, "", {0, -430}, {600, 140});
    // Reads as the panel will write it after a toggle.
    Text& gizmosText = Label("GizmosText", gizmos, debug.gizmosVisibility == DebugState::On ? "Gizmos\nON" : "Gizmos\nOFF", 40);
    gizmosText.GetComponent<RectTransform>()->StretchToParent();
    gizmos.onClick.AddStoredListener(debug, &DebugManager::ToggleGizmosVisibility);

    Text& timeScale = Label("TimeScaleText", card, "Current Time Scale : 1.0", 40);
    Place(timeScale, {0.5f, 1.0f}, {0, -580}, {820, 60});
    Slider& slider = UIFactory::CreateSlider(DevToolsTimeScaleSlider, card);
    Place(slider, {0.5f, 1.0f}, {0, -660}, {700, 60});
    // The range is widened before the value goes in. The value is set without a notification, so
    // building the panel does not pass for the user moving the slider.
    slider.SetMaxValue(3.0f);
    slider.SetValueWithoutNotify(1.0f);
    slider.interactable = false; // the panel hands it over when it opens

    Button& resetTime = PanelButton(DevToolsButtons::ResetTimeScale, card, "Reset Time Scale", {0, -790}, {600, 120});
    resetTime.onClick.AddStoredListener(debug, &DebugManager::ResetTimeScale);
    Button& resetData = PanelButton(DevToolsButtons::ResetData, card, "Reset Saved Data", {0, -950}, {600, 120});
    // Replaces the grey from PanelButton with red, to set the button that deletes data apart from
    // its neighbours.
    resetData.GetComponent<Image>()->SetColor(Color(0.7f, 0.22f, 0.25f, 1.0f));
    resetData.onClick.AddStoredListener(debug, &DebugManager::ResetSavedData);
    Button& close = PanelButton(DevToolsButtons::Close, card, "Close", {0, -1250}, {600, 140});
    close.onClick.AddStoredListener(debug, &DebugManager::CloseDebugMenu);

    // Hides the panel once it is complete. The open button is a child of the canvas and stays
    // visible.
    backdrop.GetGameObject().SetActive(false);

    // The values are matched to the fields by position, so their order here must follow the order
    // in which the structure declares them.
    debug.SetSceneData({backdrop.GetGameObject(), lastAction, timeScale, slider, levelName});
    debug.gizmosText = gizmosText;
    debug.gizmoObjects = links.gizmoObjects;
    // Calling an empty std::function throws, so a listener is added just when the game supplied
    // one.
    if (links.onDataReset) debug.onDataReset.AddListener(Callable<void()>::Make(links.onDataReset));
    return debug;
}

// Creates the debugger on an object of its own and gives it callables to read, not fixed values.
// Time scale and frame rate have a fallback and so get a row either way; the two game values have
// none and are left out when their callable is empty.
GUIDebugger& AddWatches(const DevToolsLinks& links, const Ref<FPSCounter>& counter) {
    GUIDebugger& debugger = GameObject::Create("GUIDebugger").AddComponent<GUIDebugger>();
    int id = 0;
    debugger.AddFloat("Time Scale", links.timeScale ? links.timeScale : [] { return Time::TimeScale(); }, id);
    if (links.selectedContainer) debugger.AddString("Selected", links.selectedContainer, id);
    if (links.movesLeft) debugger.AddInt("Moves Left", links.movesLeft, id);
    // The fallback captures the counter's reference by value, as it outlives this call, and tests
    // it on each read: once the counter is gone the row shows 0.
    debugger.AddFloat("Frame Rate",
                      links.frameRate ? links.frameRate : [counter] { return counter ? counter->FramesPerSecond() : 0.0f; },
                      id);
    return debugger;
}

} // namespace

void BuildDevTools(const DevToolsLinks& links) {
    UI::Install();
    Canvas& canvas = UIFactory::CreateCanvas("DevTools");
    canvas.sortingOrder = kSortingOrder;
    // CreateCanvas has already added a scaler, and a second one would be ignored, so the existing
    // one is configured.
    Ref<CanvasScaler> existing = canvas.GetComponent<CanvasScaler>();
    CanvasScaler& scaler = existing ? *existing : canvas.GetGameObject().AddComponent<CanvasScaler>();
    // Laid out like the HUD's canvas, so the strip lands under its top band on
    // every screen shape.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {Levels::kHudReferenceWidth, Levels::kHudReferenceHeight};
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;

    // Added while its fields are still empty; they are filled in below as the parts come into
    // being.
    DevToolsRoot& root = canvas.GetGameObject().AddComponent<DevToolsRoot>();

    // Left of the strip: the frame rate on a dark chip, then the debug panel's button.
    Image& fpsChip = UIFactory::CreateImage("FPSChip", canvas, kStripChip);
    fpsChip.sprite = "rounded";
    // The chip is mere background, so it must not take presses meant for what lies under it.
    fpsChip.raycastTarget = false;
    Place(fpsChip, {0.0f, 1.0f}, {kEdge, -kStripTop}, {230, kStripHeight}, {0.0f, 1.0f});
    Text& fpsText = Label("FPSText", fpsChip, "", 32, Color::White(), TextAnchor::MiddleLeft);
    // Starts 20 units in and is 200 wide, which leaves 10 free at the right end of the 230-unit
    // chip.
    Place(fpsText, {0.0f, 0.5f}, {20, 0}, {200, kStripHeight - 10}, {0.0f, 0.5f});
    FPSCounter& counter = GameObject::Create("FPSCounter").AddComponent<FPSCounter>();
    counter.SetLabels(fpsText);

    root.debugManager = BuildDebugPanel(canvas, links);
    root.fpsCounter = counter;
    root.fpsText = fpsText;

    // Right of the strip: the value list's button under its caption's chip, and
    // the column its rows open into, below the strip over the board.
    Image& valuesChip = UIFactory::CreateImage("ValuesChip", canvas, kStripChip);
    valuesChip.sprite = "rounded";
    valuesChip.raycastTarget = false;
    // Anchored and pivoted at the top right, so a negative x moves it inward: it covers 24 to 324
    // units from the canvas's right edge.
    Place(valuesChip, {1.0f, 1.0f}, {-kEdge, -kStripTop}, {300, kStripHeight}, {1.0f, 1.0f});
    Text& valuesCaption = Label("ValuesCaption", valuesChip, "Values", 36, Color::White(), TextAnchor::MiddleLeft);
    Place(valuesCaption, {0.0f, 0.5f}, {20, 0}, {150, kStripHeight - 10}, {0.0f, 0.5f});
    RectTransform& valuesButton = UIFactory::CreateElement("ValuesButton", valuesChip);
    // A square of 110 - 20 = 90 units, 15 from the chip's right edge. It begins at 195, clear of
    // the caption, which ends at 20 + 150 = 170.
    Place(valuesButton, {1.0f, 0.5f}, {-15, 0}, {kStripHeight - 20, kStripHeight - 20}, {1.0f, 0.5f});
    RectTransform& valuesRows = UIFactory::CreateElement("ValuesRows", canvas);
    // The offset adds up to the HUD's top band plus 10 + 110 + 10 = 130 units, so the rows begin
    // exactly where the tools' band ends.
    Place(valuesRows, {0.0f, 1.0f}, {kEdge, -(kStripTop + kStripHeight + 10)}, {10, 10}, {0.0f, 1.0f});

    // Needs the counter built above, since the frame-rate row may read from it.
    GUIDebugger& debugger = AddWatches(links, counter);
    ValueListPlacer& placer = canvas.GetGameObject().AddComponent<ValueListPlacer>();
    placer.debugger = debugger;
    // The button and rows elements carry no graphic; they mark the places the placer works with.
    placer.button = valuesButton;
    placer.rows = valuesRows;
}

DevToolsState ReadDevToolsState() {
    DevToolsState state;
    // Searches switched off objects as well, so the tools count as present even when their canvas
    // is inactive.
    Ref<DevToolsRoot> root = Engine::FindObjectOfType<DevToolsRoot>(true);
    if (!root) return state;
    state.present = true;
    // Each reference is tested by itself, as a part may be gone while the root remains; the panel
    // then reads as closed and the text as empty.
    state.debugPanelOpen = root->debugManager && root->debugManager->IsPanelOpen();
    state.fpsText = root->fpsText ? root->fpsText->GetText() : std::string();
    return state;
}
