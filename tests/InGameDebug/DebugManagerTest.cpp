/*
 * Calls a debug manager's methods directly and reads back what they left behind: label texts, the
 * slider, gizmo active flags, the global time scale and the saved preferences. The fixture builds
 * a fresh set of scene objects for each test and wires them in before the body runs. Opening the
 * panel attaches the manager to the slider and closing detaches it, so a test that expects slider
 * moves to reach the time scale opens the panel first. Engine, Time and Preferences are reached
 * through static calls, so their state is shared between tests rather than held by the fixture.
 */
#include "InGameDebug/Scripts/DebugManager.h"

#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Preferences.h"
#include "Tessaro/Debugging/CommaCulture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// A debug manager wired to a panel, its labels, a 0..3 slider and three gizmos.
class DebugManagerTest : public ::testing::Test {
protected:
    // The engine is reset before anything is created because the objects below go into its scene.
    // Preferences move to memory so that tests which delete every key work on a store of their
    // own.
    void SetUp() override {
        Engine::Reset();
        Preferences::UseMemory();
        panel_ = GameObject::Create("panel");
        // The panel starts hidden and the slider locked, the opposite of what opening should
        // produce, so the opening test can't pass on leftover state.
        panel_->SetActive(false);
        lastAction_ = Label("last action");
        gizmoLabel_ = Label("gizmos");
        timeScaleLabel_ = Label("time scale");
        levelName_ = Label("level name");
        slider_ = GameObject::Create("slider").AddComponent<Slider>();
        slider_->SetMaxValue(3.0f);
        // The slider starts at 1, the value the tests expect for a normal time scale, and is set
        // without raising onValueChanged.
        slider_->SetValueWithoutNotify(1.0f);
        slider_->interactable = false;
        for (const char* name : {"g0", "g1", "g2"}) gizmos_.push_back(GameObject::Create(name));

        debug_ = GameObject::Create("debug").AddComponent<DebugManager>();
        // The order is panel, last action label, time scale label, slider, level name. The labels
        // share one type, so swapping two of them would still compile and only show up as text in
        // the wrong label.
        debug_->SetSceneData({panel_, lastAction_, timeScaleLabel_, slider_, levelName_});
        debug_->gizmosText = gizmoLabel_;
        // This copies the list, so a test can edit the manager's entries without shifting the
        // indexes of gizmos_.
        debug_->gizmoObjects = gizmos_;
    }
    void TearDown() override { Engine::Reset(); }

    static Ref<Text> Label(const char* name) { return GameObject::Create(name).AddComponent<Text>(); }
    // Reads the flags in creation order, so one comparison covers all three gizmos. Every entry is
    // dereferenced, so it must not be used once a gizmo has been destroyed.
    std::vector<bool> GizmosActive() const {
        std::vector<bool> active;
        for (const auto& g : gizmos_) active.push_back(g->ActiveSelf());
        return active;
    }
    std::string LastAction() const { return lastAction_->GetText(); }
    size_t SliderListeners() const { return slider_->onValueChanged.ListenerCount(); }

    Ref<GameObject> panel_;
    Ref<Text> lastAction_, gizmoLabel_, timeScaleLabel_, levelName_;
    Ref<Slider> slider_;
    std::vector<Ref<GameObject>> gizmos_;
    Ref<DebugManager> debug_;
};

TEST_F(DebugManagerTest, OpeningShowsThePanelHandsOverTheSliderAndAppliesTheGizmoState) {
    struct Case {
        DebugState state;
        bool gizmosShown;
    };
    for (Case c : {Case{DebugState::Off, false}, Case{DebugState::On, true}}) {
        // Every gizmo is first put in the opposite state. For Off they all start active, so
        // finding them hidden proves that opening applied the setting.
        for (const auto& g : gizmos_) g->SetActive(!c.gizmosShown);
        debug_->gizmosVisibility = c.state;
        debug_->OpenDebugMenu();
        EXPECT_TRUE(panel_->ActiveSelf());
        EXPECT_TRUE(debug_->IsPanelOpen());
        EXPECT_TRUE(slider_->interactable);
        EXPECT_EQ(GizmosActive(), std::vector<bool>(3, c.gizmosShown));
        EXPECT_EQ(LastAction(), "Last Action\nDebug Panel Opened");
        debug_->CloseDebugMenu();
    }
}

TEST_F(DebugManagerTest, ClosingHidesThePanelReleasesTheSliderAndLeavesGizmosAlone) {
    debug_->gizmosVisibility = DebugState::On;
    debug_->OpenDebugMenu();
    // One gizmo is hidden by hand while the state is On. Closing must keep true, false, true:
    // reapplying the state would give three times true, and hiding the gizmos three times false.
    gizmos_[1]->SetActive(false);
    debug_->CloseDebugMenu();

    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_FALSE(debug_->IsPanelOpen());
    EXPECT_FALSE(slider_->interactable);
    EXPECT_EQ(SliderListeners(), 0u);
    EXPECT_EQ(GizmosActive(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(LastAction(), "Last Action\nDebug Panel Closed");

    slider_->SetValue(2.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "a closed panel's slider sets nothing";
}

// Opening does not check whether it is already listening, so two calls leave two listeners. Both
// set the same value, so the time scale becomes 2 and does not compound. One close then takes the
// count from 2 to 0, not to 1.
TEST_F(DebugManagerTest, OpeningTwiceListensTwiceAndOneCloseStopsBoth) {
    debug_->OpenDebugMenu();
    debug_->OpenDebugMenu();
    EXPECT_EQ(SliderListeners(), 2u);
    slider_->SetValue(2.0f);
    EXPECT_EQ(Time::TimeScale(), 2.0f);
    debug_->CloseDebugMenu();
    EXPECT_EQ(SliderListeners(), 0u);
}

TEST_F(DebugManagerTest, TogglingFlipsTheStateAndTellsEveryone) {
    std::vector<DebugState> raised;
    // The listener holds a reference to the local list, so no toggle may happen after the test
    // body ends.
    debug_->onGizmosVisibilityChange.AddListener(
        Callable<void(DebugState)>::Make([&](DebugState s) { raised.push_back(s); }));
    struct Step {
        const char* label;
        bool shown;
        const char* report;
    };
    // The first row expects ON, which means the manager starts with gizmos off. The third row
    // returns to ON to show that the toggle goes both ways and can be repeated.
    const std::vector<Step> steps = {
        {"Gizmos\nON", true, "Last Action\nToggle Gizmos Visibility to <b>On</b>"},
        {"Gizmos\nOFF", false, "Last Action\nToggle Gizmos Visibility to <b>Off</b>"},
        {"Gizmos\nON", true, "Last Action\nToggle Gizmos Visibility to <b>On</b>"},
    };
    for (const Step& s : steps) {
        debug_->ToggleGizmosVisibility();
        EXPECT_EQ(gizmoLabel_->GetText(), s.label);
        EXPECT_EQ(GizmosActive(), std::vector<bool>(3, s.shown));
        EXPECT_EQ(LastAction(), s.report);
    }
    EXPECT_EQ(raised, (std::vector<DebugState>{DebugState::On, DebugState::Off, DebugState::On}));
    EXPECT_EQ(debug_->gizmosVisibility, DebugState::On);
    EXPECT_FALSE(panel_->ActiveSelf()) << "toggling does not open the panel";
}

TEST_F(DebugManagerTest, GizmoEntriesThatAreGoneAreSkipped) {
    // The manager's list is now an empty reference, g0, g1 and g2, with g1 destroyed next. A loop
    // that stopped at the first missing entry would never reach g0, and one that stopped at the
    // destroyed entry would miss g2.
    debug_->gizmoObjects.insert(debug_->gizmoObjects.begin(), Ref<GameObject>());
    Engine::Destroy(*gizmos_[1]);
    debug_->ChangeGizmoVisibility(false);
    EXPECT_FALSE(gizmos_[0]->ActiveSelf());
    EXPECT_FALSE(gizmos_[2]->ActiveSelf());
}

TEST_F(DebugManagerTest, SliderValuesSetTheTimeScaleWithOneDecimalShown) {
    struct Case {
        float value;
        float scale;
        const char* shown;
    };
    // The time scale keeps the full value while the text is rounded: 2.26 stays 2.26 but shows
    // 2.3. Negative values and NaN become 0. The 0.25 row fixes the rounding of an exact half: it
    // goes up to 0.3, where printf's usual half-to-even rounding would print 0.2.
    const std::vector<Case> cases = {
        {2.26f, 2.26f, "2.3"}, {-1.0f, 0.0f, "0.0"}, {0.0f, 0.0f, "0.0"}, {0.25f, 0.25f, "0.3"},
        {std::nanf(""), 0.0f, "0.0"},
    };
    for (const Case& c : cases) {
        // Starting each row from 1 keeps a 0 left by the previous row from satisfying a row that
        // expects 0.
        Time::SetTimeScale(1.0f);
        debug_->OnTimeScaleValueChanged(c.value);
        EXPECT_EQ(Time::TimeScale(), c.scale) << c.value;
        EXPECT_EQ(timeScaleLabel_->GetText(), std::string("Current Time Scale : ") + c.shown) << c.value;
        EXPECT_EQ(LastAction(), std::string("Last Action\nTime Scale set to : ") + c.shown) << c.value;
    }
}

TEST_F(DebugManagerTest, ResettingTheTimeScaleMovesTheSliderBack) {
    debug_->OpenDebugMenu();
    slider_->SetValue(2.5f);
    ASSERT_EQ(Time::TimeScale(), 2.5f);
    // The comma culture lasts until the end of the test, so it covers both the reset, whose text
    // keeps its point, and the later slider move, whose text uses a comma.
    ScopedCommaCulture comma; // the reset texts are fixed
    debug_->ResetTimeScale();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(slider_->Value(), 1.0f);
    EXPECT_EQ(timeScaleLabel_->GetText(), "Current Time Scale : 1.0");
    EXPECT_EQ(LastAction(), "Last Action\nTime Scale reset to : 1.0");

    slider_->SetValue(2.26f);
    EXPECT_EQ(timeScaleLabel_->GetText(), "Current Time Scale : 2,3") << "the slider's texts follow the culture";
}

TEST_F(DebugManagerTest, ResettingSavedDataDeletesEveryKeyThenTellsListeners) {
    for (const char* key : {"Level", "Money", "Tutorial", "Sounds", "Vibrations"}) Preferences::SetInt(key, 3);
    debug_->ResetSavedData();
    EXPECT_TRUE(Preferences::All().empty());
    EXPECT_EQ(LastAction(), "Last Action\nReset saved data");

    // The flag turns true only if the listener ran and Money was already deleted by then, so it
    // checks both the call and its order.
    bool keysGoneWhenTold = false;
    // The first reset removed this key. Without writing it again, the listener would find it gone
    // whatever the order.
    Preferences::SetInt("Money", 50);
    debug_->onDataReset.AddListener(Callable<void()>::Make([&] { keysGoneWhenTold = !Preferences::HasKey("Money"); }));
    debug_->ResetSavedData();
    EXPECT_TRUE(keysGoneWhenTold);
}

TEST_F(DebugManagerTest, OptionalPiecesMayBeMissing) {
    // The empty braces leave out the last action label and the slider. This second call replaces
    // the data from SetUp, so lastAction_ is no longer connected and its text must stay empty
    // through all the calls below.
    debug_->SetSceneData({panel_, {}, timeScaleLabel_, {}, levelName_});
    debug_->OpenDebugMenu();
    debug_->ToggleGizmosVisibility();
    debug_->ResetTimeScale();
    debug_->CloseDebugMenu();
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(LastAction(), "") << "no label to report into";
}

TEST_F(DebugManagerTest, TheLevelNameGoesToItsLabel) {
    debug_->SetCurrentLevelName("Level 12");
    EXPECT_EQ(levelName_->GetText(), "Level 12");
}

} // namespace
