/*
 * Loads a scene built by BuildDevTools and works it from outside, with pointer presses on named
 * buttons and clicks on a headless GUI backend. Results are read from ReadDevToolsState, label
 * texts, the time scale and the backend's drawn labels. Links must be filled in before Load,
 * because the scene builder works on a copy taken there. Input and drawing take effect when a
 * frame is stepped, so presses and clicks are followed by a frame before anything is checked.
 */
#include "Project/DevTools/DevTools.h"

#include "Platform/Core/Time.h"
#include "Platform/Gui/HeadlessGuiBackend.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Preferences.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UI.h"
#include "Tessaro/Debugging/GUIDebugger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// A scene holding only the developer tools, driven through presses as a tester would.
class DevToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Preferences::UseMemory();
    }
    void TearDown() override { Engine::Reset(); }

    void Load(DevToolsLinks links) {
        // The lambda is mutable because it adds the gizmo to its own copy of the links. It runs
        // when the scene loads, so gizmo_ is empty until then.
        Engine::RegisterScene("dev", [this, links]() mutable {
            GameObject& marker = GameObject::Create("marker");
            // The marker starts inactive, so switching gizmos on makes a visible change.
            marker.SetActive(false);
            gizmo_ = marker;
            links.gizmoObjects = {gizmo_};
            BuildDevTools(links);
        });
        Engine::LoadScene("dev");
        Frame();
    }
    static void Frame() { Engine::Step(1.0f / 60.0f); }
    // Down and up are queued together and handled by a single frame. A hidden or unknown button
    // has no centre and fails the assertion, but that only leaves this helper: the calling test
    // carries on.
    static void Press(const char* name) {
        auto centre = UI::ButtonScreenCenter(name);
        ASSERT_TRUE(centre) << name;
        Input::QueuePointer(PointerAction::Down, *centre);
        Input::QueuePointer(PointerAction::Up, *centre);
        Frame();
    }
    static std::string TextOf(const char* object) {
        // Passing true includes inactive objects, so texts can still be read while the panel is
        // closed.
        for (auto& t : Engine::FindObjectsOfType<Text>(true))
            if (t->GetGameObject().Name() == object) return t->GetText();
        // A missing object yields a text such as "<no GizmosText>", so the failed comparison names
        // what was not found.
        return "<no " + std::string(object) + ">";
    }

    Ref<GameObject> gizmo_;
    std::shared_ptr<HeadlessGuiBackend> gui_ = std::make_shared<HeadlessGuiBackend>();
    // Must stay declared after gui_, since members are initialised in order and this one takes the
    // backend. Both exist before SetUp and outlast TearDown.
    ScopedGuiBackend scope_{gui_};
};

TEST_F(DevToolsTest, TheOpenButtonOpensThePanelAndItsButtonsWork) {
    Load({});
    EXPECT_TRUE(ReadDevToolsState().present);
    EXPECT_FALSE(ReadDevToolsState().debugPanelOpen);
    EXPECT_FALSE(UI::ButtonScreenCenter(DevToolsButtons::Close)) << "the panel starts hidden";

    Press(DevToolsButtons::Open);
    EXPECT_TRUE(ReadDevToolsState().debugPanelOpen);
    EXPECT_EQ(TextOf("LastActionText"), "Last Action\nDebug Panel Opened");

    Press(DevToolsButtons::Gizmos);
    EXPECT_EQ(TextOf("GizmosText"), "Gizmos\nON");
    EXPECT_TRUE(gizmo_->ActiveSelf());

    Press(DevToolsButtons::Close);
    EXPECT_FALSE(ReadDevToolsState().debugPanelOpen);
    EXPECT_EQ(TextOf("LastActionText"), "Last Action\nDebug Panel Closed");
}

TEST_F(DevToolsTest, TheSliderSetsTheTimeScaleOnlyWhileThePanelIsOpen) {
    Load({});
    auto slider = Engine::FindObjectOfType<Slider>(true);
    ASSERT_TRUE(slider);
    EXPECT_FALSE(slider->interactable);
    // With the panel closed nothing listens, so the slider moves to 2 while the time scale stays
    // at 1.
    slider->SetValue(2.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Press(DevToolsButtons::Open);
    slider->SetValue(2.26f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 2.26f);
    EXPECT_EQ(TextOf("TimeScaleText"), "Current Time Scale : 2.3");
    Press(DevToolsButtons::ResetTimeScale);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(slider->Value(), 1.0f);
}

TEST_F(DevToolsTest, ResettingDataDeletesTheKeysAndTellsTheGame) {
    // A counter rather than a flag, so that being told twice would also fail.
    int told = 0;
    DevToolsLinks links;
    links.onDataReset = [&] { ++told; };
    Load(links);
    Preferences::SetInt("Money", 400);
    Press(DevToolsButtons::Open);
    Press(DevToolsButtons::ResetData);
    EXPECT_FALSE(Preferences::HasKey("Money"));
    EXPECT_EQ(told, 1);
}

TEST_F(DevToolsTest, TheStateCarriesTheFrameRateText) {
    Load({});
    // 300 frames of 1/60 s make 5 s of steady time. One frame is 1000 / 60 = 16.67 ms, shown as
    // 16.7.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(ReadDevToolsState().fpsText, "MS: 16.7\nFPS:  60");
}

TEST_F(DevToolsTest, TheValueDebuggerWatchesTheLinkedValues) {
    DevToolsLinks links;
    int moves = 7;
    links.movesLeft = [&] { return moves; };
    links.selectedContainer = [] { return std::string("Container 3"); };
    links.frameRate = [] { return 59.5f; };
    Load(links);
    gui_->Click(Tessaro::GUIDebugger::Instance().ButtonRect().Center()); // in the tools strip, not the corner
    Frame();
    // The value changes after the list is opened. Seeing 6 and no 7 below shows that the link is
    // called again for each drawing and that LabelTexts holds just the latest frame.
    moves = 6;
    Frame();
    EXPECT_EQ(gui_->LabelTexts(), (std::vector<std::string>{"Time Scale", "1", "Selected", "Container 3", "Moves Left",
                                                            "6", "Frame Rate", "59.5"}));
}

TEST_F(DevToolsTest, RowsWithoutALinkAreLeftOutAndTheRateComesFromTheCounter) {
    Load({});
    // Without links two rows remain, time scale and frame rate. Each draws a name and a value,
    // giving four texts, with the rate's value at index 3.
    EXPECT_EQ(Tessaro::GUIDebugger::Instance().Count(), 2u);
    gui_->Click(Tessaro::GUIDebugger::Instance().ButtonRect().Center()); // in the tools strip, not the corner
    Frame();
    auto texts = gui_->LabelTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], "Frame Rate");
    EXPECT_NE(texts[3], "0") << "the counter has measured frames by now";
}

TEST_F(DevToolsTest, WithoutTheToolsTheStateSaysSo) {
    Engine::RegisterScene("plain", [] { GameObject::Create("something"); });
    Engine::LoadScene("plain");
    // Reading the state without any tools in the scene is allowed and gives false flags and an
    // empty text.
    DevToolsState state = ReadDevToolsState();
    EXPECT_FALSE(state.present);
    EXPECT_FALSE(state.debugPanelOpen);
    EXPECT_EQ(state.fpsText, "");
}

} // namespace
