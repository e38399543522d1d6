/*
 * Plays presses, moves and releases on small scenes and checks which objects receive the pointer
 * events, in what order and with what data. Most tests build a GameScreen, feed it pointer input
 * through the fixture's helpers, let a frame run and compare the log its recorders filled, often
 * narrowed to the events that matter. The hit goes to the topmost element under the pointer and
 * climbs from there to an ancestor that handles it. The press then ties drags, release and click
 * to that object. Tests that build several scenes reset the engine before each new one.
 */
#include "UITestSupport.h"

using namespace Platform;

namespace {

using Log = std::vector<std::string>;

// The game screen in small: a full-screen input panel, and above it a panel over
// the lower half of the screen holding one button. No scaling: units are pixels.
struct GameScreen {
    // Both recorders write into this log, so it has to outlive the taps sent to the scene. Entries
    // read "object:event", in the order the events arrived.
    Log log;
    Canvas* canvas = nullptr;
    Image* inputPanel = nullptr;
    Image* panel = nullptr;
    Image* buttonImage = nullptr;
    Button* button = nullptr;
    // Counts what the button's onClick reports, apart from the click entries in the log: a button
    // may receive pointer events and still not fire onClick.
    int clicks = 0;

    GameScreen() {
        canvas = &UIFactory::CreateCanvas("Canvas");
        // Full transparency does not stop the image from being hit; it takes presses as long as it
        // is enabled and a raycast target.
        inputPanel = &UIFactory::CreateImage("InputPanel", *canvas, Color::Clear());
        inputPanel->GetRectTransform()->StretchToParent();
        AddRecorder(*inputPanel, log);
        // Created after the input panel under the same canvas, so it lies on top of it. It gets no
        // recorder, which lets the tests tell a blocked press from a delivered one.
        panel = &Box("Panel", *canvas, {0, 0, 1000, 1000});
        button = &UIFactory::CreateButton("Button", *panel, "OK");
        button->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0}); // centre of the panel: (400..600, 485..515)
        buttonImage = button->GetComponent<Image>().Get();
        AddRecorder(*button, log);
        // The listener holds this, so a GameScreen must stay where it was built and must live as
        // long as its button can be clicked.
        button->onClick.AddListener(Event<>::Listener::Make([this] { ++clicks; }));
    }
};

// One point for each layer: the first is inside the button, the second on the panel but left of
// the button, the third above the panel's upper edge at 1000, where just the input panel lies.
constexpr Vector2 kOnButton{500, 500};
constexpr Vector2 kOnPanel{100, 100};
constexpr Vector2 kAbovePanel{500, 1500};

} // namespace

TEST_F(UITest, PressGoesToTheTopmostElementUnderThePointer) {
    struct Case {
        const char* name;
        Vector2 point;
        Log downs;
        int clicks;
    };
    const Case cases[] = {
        {"the panel's button takes the press from the input panel", kOnButton, {"Button:down"}, 1},
        {"the panel blocks the input panel even without a handler", kOnPanel, {}, 0},
        {"where nothing covers it the input panel takes it", kAbovePanel, {"InputPanel:down"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears away the scene of the previous case before the next one is built; two
        // scenes at once would compete for the same tap.
        Engine::Reset();
        GameScreen screen;
        Tap(c.point);
        EXPECT_EQ(Only(screen.log, {"down"}), c.downs);
        EXPECT_EQ(screen.clicks, c.clicks);
    }
}

TEST_F(UITest, ElementsSwitchedOffLetThePressThrough) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing and get the
        // scene as an argument.
        void (*switchOff)(GameScreen&);
    };
    const Case cases[] = {
        {"images disabled", [](GameScreen& s) { s.panel->SetEnabled(false); s.buttonImage->SetEnabled(false); }},
        {"not hit targets", [](GameScreen& s) { s.panel->raycastTarget = false; s.buttonImage->raycastTarget = false; }},
        {"panel object hidden", [](GameScreen& s) { s.panel->GetGameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameScreen screen;
        // Panel and button image both have to be switched off in the first two cases, as either
        // one left on would keep the press from the input panel. Hiding the panel object takes the
        // button along, since it is a child.
        c.switchOff(screen);
        Tap(kOnButton);
        EXPECT_EQ(Only(screen.log, {"down"}), Log{"InputPanel:down"});
        EXPECT_EQ(screen.clicks, 0);
    }

    // Switching the input panel's own image off and on again is how it stops and
    // resumes receiving presses.
    Engine::Reset();
    GameScreen screen;
    screen.inputPanel->SetEnabled(false);
    Tap(kAbovePanel);
    screen.inputPanel->SetEnabled(true);
    Tap(kAbovePanel);
    // Two taps but one entry: the tap on the disabled image left nothing behind, and the second
    // shows that enabling it is enough to receive again.
    EXPECT_EQ(Only(screen.log, {"down"}), Log{"InputPanel:down"});
}

// Canvases are ranked in steps: overlay before camera canvas, then the higher sorting order, then
// the later place in the hierarchy. In the last case the camera canvas has order 5 against 0 and
// still loses, so the order is not compared across the two kinds.
TEST_F(UITest, TopmostCanvasWinsBySortOrderThenByHierarchy) {
    struct Case {
        const char* name;
        int firstOrder, secondOrder;
        bool firstIsCameraCanvas;
        const char* receiver;
    };
    const Case cases[] = {
        {"equal order: the later canvas is on top", 0, 0, false, "Second"},
        {"higher order wins over hierarchy", 5, 0, false, "First"},
        {"overlay above a camera canvas of higher order", 5, 0, true, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetSize(1000, 2000);
        Log log;
        Canvas& first = UIFactory::CreateCanvas("FirstCanvas");
        first.sortingOrder = c.firstOrder;
        if (c.firstIsCameraCanvas) {
            first.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
            first.worldCamera = GameObject::Create("Camera").AddComponent<Camera>();
        }
        Canvas& second = UIFactory::CreateCanvas("SecondCanvas");
        second.sortingOrder = c.secondOrder;
        UIFactory::CreateImage("First", first).GetRectTransform()->StretchToParent();
        UIFactory::CreateImage("Second", second).GetRectTransform()->StretchToParent();
        // Child 0 is the image created just above, which holds as long as the factory gives a new
        // canvas no children of its own.
        AddRecorder(*first.GetTransform().GetChild(0).GetGameObject().GetComponent<Image>(), log);
        AddRecorder(*second.GetTransform().GetChild(0).GetGameObject().GetComponent<Image>(), log);
        // The centre of the screen, covered by both stretched images, so the ranking alone decides
        // who gets the press.
        Tap({500, 1000});
        EXPECT_EQ(Only(log, {"down"}), Log{std::string(c.receiver) + ":down"});
    }
}

// The release goes to the object that was pressed, wherever the pointer is by then, and a click
// follows if that object is also the one under the pointer. In the last case the button therefore
// hears nothing, although the release happens over it.
TEST_F(UITest, ClickOnlyWhenReleasedOverThePressedButton) {
    struct Case {
        const char* name;
        Vector2 press, release;
        Log events;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", kOnButton, kOnButton, {"Button:down", "Button:up", "Button:click"}, 1},
        {"released elsewhere", kOnButton, kAbovePanel, {"Button:down", "Button:up"}, 0},
        {"pressed elsewhere, released on it", kAbovePanel, kOnButton, {"InputPanel:down", "InputPanel:up"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameScreen screen;
        Down(c.press);
        Frame();
        Move(c.release);
        Up(c.release);
        Frame();
        EXPECT_EQ(Only(screen.log, {"down", "up", "click"}), c.events);
        EXPECT_EQ(screen.clicks, c.clicks);
    }
}

TEST_F(UITest, NonInteractableButtonTakesThePressWithoutClicking) {
    GameScreen screen;
    screen.button->interactable = false;
    Tap(kOnButton);
    // A button that is not interactable still counts as a hit and keeps the press from what lies
    // behind it; it just holds back onClick.
    EXPECT_EQ(Only(screen.log, {"down"}), Log{"Button:down"});
    EXPECT_EQ(screen.clicks, 0);

    screen.button->interactable = true;
    Tap(kOnButton);
    // The count is 1 after two taps, so the first tap was not saved up and fired later.
    EXPECT_EQ(screen.clicks, 1);
}

TEST_F(UITest, DragsGoToThePressedObjectWithTheMovementSinceTheLastEvent) {
    GameScreen screen;
    Recorder& panel = *screen.inputPanel->GetComponent<Recorder>();
    Down({100, 1200});
    Move({110, 1200});
    Frame();
    Move({110, 1230});
    Move({110, 1230}); // no movement, no drag
    Move(kOnButton);   // over the button: still the input panel's drag
    Up(kOnButton);
    Frame();
    // Each move gives its own drag, even when several come in one frame, and its delta is measured
    // from the previous event: from (110, 1230) to (500, 500) is (390, -730). The repeated move to
    // (110, 1230) adds no entry.
    EXPECT_EQ(panel.dragDeltas, (std::vector<Vector2>{{10, 0}, {0, 30}, {390, -730}}));
    EXPECT_EQ(panel.dragPositions, (std::vector<Vector2>{{110, 1200}, {110, 1230}, kOnButton}));
    // The press position stays at the starting point while the drag goes on.
    EXPECT_EQ(panel.lastPressPosition, Vector2(100, 1200));
    EXPECT_EQ(Only(screen.log, {"down", "up", "click"}), (Log{"InputPanel:down", "InputPanel:up"}));
    EXPECT_EQ(screen.clicks, 0);
}

TEST_F(UITest, PointerExitsWhatItLeavesAndEverythingOnRelease) {
    GameScreen screen;
    Down(kAbovePanel);
    Move(kOnButton); // leaves the input panel for the button, whose panel has no handler
    Frame();
    Move(kAbovePanel);
    Up(kAbovePanel);
    Frame();
    // A press enters the object under it first, so the log starts with an enter before any move. A
    // move exits the old object before it enters the new one, and the release exits whatever is
    // still entered.
    EXPECT_EQ(Only(screen.log, {"enter", "exit"}), (Log{"InputPanel:enter", "InputPanel:exit", "Button:enter",
                                                      "Button:exit", "InputPanel:enter", "InputPanel:exit"}));

    // A tap exits on release, like a finger leaving the glass.
    screen.log.clear();
    Tap(kAbovePanel);
    // Compared without a filter, so this also fixes the place of enter before down and of exit
    // after click, and shows that a tap makes no drag.
    EXPECT_EQ(screen.log, (Log{"InputPanel:enter", "InputPanel:down", "InputPanel:up", "InputPanel:click",
                               "InputPanel:exit"}));

    // Moving between an element and its child leaves the element's own hover alone.
    screen.log.clear();
    AddRecorder(*screen.panel, screen.log);
    Down(kOnPanel);
    Move(kOnButton);
    Up(kOnButton);
    Frame();
    // The panel is the button's parent and stays entered while the pointer is on the button, so it
    // has no exit in the middle. On release the child exits before its parent.
    EXPECT_EQ(Only(screen.log, {"enter", "exit"}), (Log{"Panel:enter", "Button:enter", "Button:exit", "Panel:exit"}));

    // Moving without a press is not tracked.
    screen.log.clear();
    Move(kOnButton);
    Move(kAbovePanel);
    Frame();
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(UITest, PressBubblesUpToTheFirstAncestorWithAHandler) {
    Log log;
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Image& card = UIFactory::CreateImage("Card", canvas);
    AddRecorder(card, log);
    Image& picture = UIFactory::CreateImage("Picture", card); // same place, drawn on top, no handler
    (void)picture;
    Tap({500, 1000});
    // The tap hits Picture, which handles nothing, so its parent Card receives all three events.
    // The click is granted although the object hit is not the object that answers.
    EXPECT_EQ(Only(log, {"down", "up", "click"}), (Log{"Card:down", "Card:up", "Card:click"}));
    EXPECT_EQ(EventSystem::CurrentPointer().rawPointerPress, Ref<GameObject>()); // cleared after the release

    // An element that only wants clicks takes the press without a down handler.
    struct ClickOnly final : ComponentOf<ClickOnly>, IPointerClickHandler {
        int clicks = 0;
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    Image& badge = Box("Badge", canvas, {0, 0, 100, 100});
    ClickOnly& clickOnly = badge.GetGameObject().AddComponent<ClickOnly>();
    // The point lies inside the badge in the bottom left corner, away from the card in the centre.
    Tap({50, 50});
    EXPECT_EQ(clickOnly.clicks, 1);
}

TEST_F(UITest, PressRecordNamesWhatWasPressedAndHit) {
    GameScreen screen;
    struct Probe final : ComponentOf<Probe>, IPointerDownHandler {
        PointerEventData seen;
        // Keeps a copy of the event as it was during the press, because the record the system
        // holds changes with later input and is cleared on release.
        void OnPointerDown(PointerEventData& e) override { seen = e; }
    };
    Probe& probe = screen.inputPanel->GetGameObject().AddComponent<Probe>();
    Down({300, 1700});
    Frame();
    EXPECT_EQ(probe.seen.position, Vector2(300, 1700));
    EXPECT_EQ(probe.seen.pressPosition, Vector2(300, 1700));
    // A press starts with no movement, whatever the pointer did before it.
    EXPECT_EQ(probe.seen.delta, Vector2(0, 0));
    EXPECT_EQ(probe.seen.pointerCurrentRaycast.gameObject, Ref<GameObject>(screen.inputPanel->GetGameObject()));
    EXPECT_EQ(EventSystem::CurrentPointer().pointerPress, Ref<GameObject>(screen.inputPanel->GetGameObject()));
    EXPECT_TRUE(EventSystem::IsPointerPressed());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Up({300, 1700});
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerPressed());
}

TEST_F(UITest, HandlersThatDestroyOrHideThingsDoNotUpsetTheEventSystem) {
    // A handler that destroys its own object on press: no release, click or exit reaches it.
    {
        GameScreen screen;
        struct SelfDestruct final : ComponentOf<SelfDestruct>, IPointerDownHandler {
            void OnPointerDown(PointerEventData&) override { Engine::Destroy(GetGameObject()); }
        };
        screen.button->GetGameObject().AddComponent<SelfDestruct>();
        Tap(kOnButton);
        // The recorder was added before SelfDestruct and logs the press; after that the log must
        // stay as it is, as the press no longer has an object to report to.
        EXPECT_EQ(Only(screen.log, {"down", "up", "click", "exit"}), Log{"Button:down"});
        EXPECT_EQ(screen.clicks, 0);
        Tap(kOnButton); // the panel is there, the button is gone
        // The second tap adds nothing: it lands on the panel, which has no handler and still
        // covers the input panel.
        EXPECT_EQ(Only(screen.log, {"down"}), Log{"Button:down"});
    }
    // A click that hides the panel (a result panel's button) and the next tap reaches the board.
    {
        Engine::Reset();
        GameScreen screen;
        Image* panel = screen.panel;
        screen.button->onClick.AddListener(Event<>::Listener::Make([panel] { panel->GetGameObject().SetActive(false); }));
        // Both onClick listeners run on this tap, the counter and the one that hides the panel.
        // The next tap, at the same point, then finds the input panel uncovered.
        Tap(kOnButton);
        Tap(kOnButton);
        EXPECT_EQ(screen.clicks, 1);
        EXPECT_EQ(Only(screen.log, {"down"}), (Log{"Button:down", "InputPanel:down"}));
    }
}

TEST_F(UITest, LostOrStrayPointerEventsAreHandledSoundly) {
    GameScreen screen;
    // A second press without a release ends the first without a click.
    Down(kOnButton);
    Down(kAbovePanel);
    Up(kAbovePanel);
    // A release without a press is ignored.
    Up(kOnButton);
    Frame();
    // The second press gives the button its up without a click before the input panel gets its
    // down. The last release finds nothing pressed and leaves no entry.
    EXPECT_EQ(Only(screen.log, {"down", "up", "click"}),
              (Log{"Button:down", "Button:up", "InputPanel:down", "InputPanel:up", "InputPanel:click"}));
    EXPECT_EQ(screen.clicks, 0);

    // A reset in the middle of a press leaves nothing pressed.
    Down(kOnButton);
    Frame();
    // The reset comes between press and release, so the release below belongs to a press the new
    // scene has not seen. It lands on the new button and must not reach it as an up or a click.
    Engine::Reset();
    EXPECT_FALSE(EventSystem::IsPointerPressed());
    GameScreen fresh;
    Up(kOnButton);
    Frame();
    EXPECT_TRUE(fresh.log.empty());
}
