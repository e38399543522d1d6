// The HUD, options, analytics facade and pointer input panel around the board.
#include "GameFixture.h"

#include "Project/Game/GameHud.h"
#include "Project/Scripts/Analytics.h"
#include "Project/Scripts/Core/Options.h"
#include "Tessaro/Scene/InputPanel.h"

#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/UI.h"

using Project::Scripts::Managers::Options;
using Strings = std::vector<std::string>;

class Shell : public GameFixture {
protected:
    // A's two reds fit exactly onto B's one, so a single move fills B and clears it. The yellows
    // stay behind, and the board is not won by it.
    void StartSimple() { Start({LevelJson({{"A", -1.1f, 0, "YRR"}, {"B", 1.1f, 0, "R"}, {"C", 3.3f, 0, "Y"}})}); }
};

TEST_F(Shell, CaptionsShowTheStoredLevelPlusOne) {
    // Here -1 means that nothing is stored, which must read as level 1; a stored 9 reads as level
    // 10.
    for (int stored : {-1, 9}) {
        Preferences::UseMemory();
        if (stored >= 0) Preferences::SetInt("Level", stored);
        StartSimple();
        std::string expected = "Level " + std::to_string(stored < 0 ? 1 : stored + 1);
        EXPECT_EQ(Ui().levelTexts[0]->GetText(), expected);
        EXPECT_EQ(Ui().levelTexts[1]->GetText(), expected);
        // No balance is stored in either pass, so the label shows the configured starting coins.
        EXPECT_EQ(Ui().moneyText->GetText(), std::to_string(Config().startMoney));
        EXPECT_EQ(Ui().moveCountText->GetText(), "10");
        session_.Stop();
    }
}

TEST_F(Shell, TutorialGoesFromFirstPromptToSecondToDone) {
    StartSimple();
    // Reads the visibility of the two prompts, first and second, from the state.
    auto prompts = [&] { return State()["tutorial"].get<std::vector<bool>>(); };
    EXPECT_EQ(prompts(), (std::vector<bool>{true, false}));
    Tap("A");
    EXPECT_EQ(prompts(), (std::vector<bool>{false, true}));
    Tap("A"); // unselecting leaves the second prompt
    Wait(1);
    EXPECT_EQ(prompts(), (std::vector<bool>{false, true}));
    Tap("A");
    Tap("B");
    EXPECT_EQ(prompts(), (std::vector<bool>{false, false}));
    // Completion is stored, so it outlasts the session.
    EXPECT_EQ(Preferences::GetInt("Tutorial"), 1);
    // Done: further taps change nothing, and the next load shows nothing.
    Ui().TriggerTap(0);
    EXPECT_EQ(prompts(), (std::vector<bool>{false, false}));
    Ui().TriggerTap(2);
    EXPECT_EQ(prompts(), (std::vector<bool>{false, false}));
}

TEST_F(Shell, MoveLabelPulsesAndReturnsToScaleOne) {
    StartSimple();
    Transform& label = Ui().moveCountText->GetTransform();
    Ui().UpdateMoveCount();
    Frames(6);
    EXPECT_GT(label.LocalScale().x, 1.0f);
    // The second pulse starts while the label is still enlarged. If it took that size as its base,
    // the label would never come back to exactly one.
    Ui().UpdateMoveCount();
    Wait(1);
    EXPECT_EQ(label.LocalScale(), Vector3::One());
}

TEST_F(Shell, SwitchesReadStoredValuesAndStoreEveryFlip) {
    // A stored 5 still counts as on, while the missing vibration entry means on by default and is
    // not written by being read.
    Preferences::SetInt("Sounds", 5);
    StartSimple();
    Options& options = Options::Instance();
    EXPECT_TRUE(options.SoundsOn());
    EXPECT_TRUE(options.VibrationsOn());
    EXPECT_FALSE(Audio::IsPaused());
    EXPECT_FALSE(Preferences::HasKey("Vibrations"));
    Button("sound");
    EXPECT_EQ(Preferences::GetInt("Sounds"), 0);
    EXPECT_TRUE(Audio::IsPaused());
    // Each switch has two objects: the first shows for on and the second for off.
    EXPECT_FALSE(options.sounds[0]->ActiveSelf());
    EXPECT_TRUE(options.sounds[1]->ActiveSelf());
    Button("vibration");
    EXPECT_EQ(Preferences::GetInt("Vibrations"), 0);
    EXPECT_FALSE(Haptics::IsEnabled());
    // Drops the haptics recorded so far, so that an empty list after the tap shows the switch at
    // work.
    State();
    Tap("A");
    auto s = State();
    EXPECT_TRUE(s["haptics"].empty());
    Button("sound");
    // Switching on again stores 1; the earlier 5 does not return.
    EXPECT_EQ(Preferences::GetInt("Sounds"), 1);
    EXPECT_FALSE(Audio::IsPaused());
    // A reset of the store does not touch the running level's switches.
    Preferences::DeleteAll();
    // The emptied store would read as on, so staying off shows that the running level keeps its
    // own value.
    EXPECT_FALSE(Haptics::IsEnabled());
    Button("vibration");
    EXPECT_TRUE(Haptics::IsEnabled());
}

TEST_F(Shell, AnalyticsFacadeLogsLevelEventsOnly) {
    StartSimple();
    // The capture begins after the level has started, so that start is missing from the log lines
    // although it is the first analytics event.
    Platform::LogCapture log;
    Analytics::Instance().SendLevelComplete(7);
    Analytics::Instance().SendLevelComplete(7, false);
    Analytics::Instance().SendLevelStart(3);
    Analytics::Instance().Event("Purchase", 2, 99);
    Analytics::Instance().SendChallengeStart(4);
    // Five calls give four lines, because the purchase event writes none. The challenge start is
    // the opposite case: it is logged but adds no analytics event.
    EXPECT_EQ(log.Lines(), (Strings{"XXXLevelCompleted7", "XXXLevelFailed7", "XXXLevelStarted3", "XXXChallengeStart4"}));
    auto events = State()["analytics"];
    ASSERT_EQ(events.size(), 5u); // the level's own start, then four reports
    EXPECT_EQ(events[1]["event"], "complete");
    EXPECT_EQ(events[2]["event"], "fail");
    EXPECT_EQ(events[4]["event"], "custom");
    EXPECT_EQ(events[4]["name"], "Purchase");
    EXPECT_EQ(events[4]["level"], 2);
}

TEST_F(Shell, InputPanelScalesPositionsAndRaisesInOrder) {
    StartSimple();
    Platform::Screen::SetSize(768, 1366);
    InputPanel& panel = InputPanel::Instance();
    std::vector<std::string> order;
    Vector2 scaled, raw;
    // The listeners hold references to the locals above, so no press may reach them once this test
    // has returned.
    panel.OnPointDownPosition.AddListener(PositionEvent::Listener::Make([&](Vector2 p) {
        order.push_back("position");
        scaled = p;
    }));
    panel.OnPointerDownEvent.AddListener(EmptyEvent::Listener::Make([&] { order.push_back("empty"); }));
    panel.OnPointerDownFullInfo.AddListener(PointerEventDataEvent::Listener::Make([&](PointerEventData d) {
        order.push_back("full");
        raw = d.position;
    }));
    Do("press 100 300");
    EXPECT_EQ(order, (Strings{"position", "empty", "full"}));
    // On this screen size the position event carries doubled coordinates, while the full pointer
    // data keeps the raw ones.
    EXPECT_EQ(scaled, Vector2(200, 600));
    EXPECT_EQ(raw, Vector2(100, 300));

    order.clear();
    // Disabling must silence all three events, and enabling must bring them back without adding
    // the listeners again.
    panel.Disable();
    Do("press 100 300");
    EXPECT_TRUE(order.empty());
    panel.Enable();
    Do("press 100 300");
    EXPECT_EQ(order.size(), 3u);
    // The x lies beyond the 768 wide screen and is doubled all the same, not clamped to the edge.
    EXPECT_EQ(InputPanel::Scaled({1536, 10}), Vector2(3072, 20));
}

TEST_F(Shell, PanelButtonsTakePressesBeforeTheBoard) {
    StartSimple();
    // Show the lose panel by hand: its restart button sits over the board.
    Ui().losePanel->SetActive(true);
    auto centre = UI::ButtonScreenCenter("lose-restart");
    // The centre is optional and is read below, so the test stops here if the button is not on
    // screen.
    ASSERT_TRUE(centre);
    int downs = 0;
    InputPanel::Instance().OnPointerDownEvent.AddListener(EmptyEvent::Listener::Make([&] { ++downs; }));
    Do("press " + std::to_string(centre->x) + " " + std::to_string(centre->y));
    // The button takes the press, so the input panel behind it must not hear of it.
    EXPECT_EQ(downs, 0);
}

TEST_F(Shell, RestartOnThePlayingScreenStartsTheLevelAfreshWhateverIsInFlight) {
    // Everything a player sees of the board: the state line and where every ball stands.
    auto board = [&] {
        auto s = State();
        // Only lasting parts of the state are compared. Sounds, haptics and analytics differ after
        // a restart and would make every comparison fail.
        nlohmann::json view = {{"containers", s["containers"]}, {"selected", s["selected"]},
                               {"moveCount", s["moveCount"]}, {"labels", s["labels"]}, {"panels", s["panels"]}};
        for (auto& c : Gm().containers)
            for (auto& b : c ? c->balls : std::vector<Ref<Ball>>{}) {
                // A popped ball leaves a null entry, and a vanished container gives an empty list
                // through the fallback above.
                if (!b) continue;
                Vector3 p = b->GetTransform().Position();
                view["ballPositions"].push_back({p.x, p.y, p.z});
            }
        return view;
    };
    StartSimple();
    // Lets the start settle first, so that the reference is a board at rest.
    Wait(2);
    const nlohmann::json fresh = board();

    struct Case {
        const char* when;
        std::vector<std::string> before;
    };
    const Case cases[] = {
        {"while the balls lift", {"tap A", "frames 2"}},
        {"while selected", {"tap A", "wait 1"}},
        {"while balls fly", {"tap A", "wait 1", "tap B", "frames 3"}},
        {"while a stack clears", {"tap A", "wait 1", "tap B", "wait 0.6"}},
        {"after a move", {"tap A", "wait 1", "tap B", "wait 3"}},
    };
    // All cases share one session, so each one begins on the board that the previous restart left.
    for (const Case& c : cases) {
        for (const std::string& command : c.before) Do(command);
        // Makes sure the commands did change the board; otherwise the comparison after the restart
        // would prove nothing.
        EXPECT_NE(board(), fresh) << c.when;
        Button("restart");
        Wait(2);
        EXPECT_EQ(board(), fresh) << c.when;
        // Nothing of the old level is left to land on the new one later.
        Wait(3);
        // The extra seconds give any leftover tween or delayed call of the old level time to show
        // itself.
        EXPECT_EQ(board(), fresh) << c.when;
    }
}

TEST_F(Shell, RestartOnThePlayingScreenClearsTheBottomControlsAndHidesUnderPanels) {
    StartSimple();
    // The button is used without a null check, so the name must exist.
    auto rectOf = [](const char* name) {
        auto button = UI::FindButton(name);
        return button->GetComponent<Platform::RectTransform>()->ScreenRect();
    };
    // Layouts must be current before rectangles are measured.
    UI::UpdateLayouts();
    const Rect restart = rectOf("restart");
    for (const char* other : {"sound", "vibration"}) EXPECT_FALSE(restart.Overlaps(rectOf(other))) << other;
    // Screen y grows upwards, so a centre below a fifth of the height is near the bottom edge.
    EXPECT_LT(restart.Center().y, static_cast<float>(Screen::Height()) * 0.2f) << "within a thumb's reach at the bottom";
    auto playing = HudButtonCentre("restart");
    ASSERT_TRUE(playing);
    EXPECT_TRUE(restart.Contains(*playing)) << "playing: the screen's own restart";

    // Under the retry panel the name leads to the panel's own restart button.
    Ui().retryPanel->SetActive(true);
    auto centre = HudButtonCentre("restart");
    ASSERT_TRUE(centre);
    // Two buttons answer to this name now. A centre outside the first one's rectangle shows that
    // the lookup chose the panel's.
    EXPECT_FALSE(restart.Contains(*centre));
    Ui().retryPanel->SetActive(false);
    Ui().losePanel->SetActive(true);
    // The lose panel's button has a name of its own, so nothing reachable is left under "restart"
    // and the lookup comes back empty.
    EXPECT_FALSE(HudButtonCentre("restart")) << "covered by the lose panel";
    EXPECT_TRUE(HudButtonCentre("lose-restart"));
}

TEST_F(Shell, DeveloperToolsExistOnlyInDevelopmentMode) {
    StartSimple();
    // Null means that there is no debug panel at all, whereas false below means that it exists and
    // is closed.
    EXPECT_TRUE(State()["debugPanel"].is_null());
    EXPECT_FALSE(UI::FindButton("debug-open"));
    session_.Stop();

    // The mode has to be set before the start, hence the stop above and a new session.
    development_ = true;
    Start({LevelJson({{"A", -1.1f, 0, "YRR"}, {"B", 1.1f, 0, "R"}})});
    // Gives the frame counter a second of frames to produce its text.
    Frames(60);
    auto s = State();
    EXPECT_EQ(s["debugPanel"], false);
    EXPECT_NE(s["fps"].get<std::string>().find("FPS"), std::string::npos);
    Button("debug-open");
    EXPECT_EQ(State()["debugPanel"], true);
}
