/*
 * Draws immediate-mode controls without a screen and checks what a headless backend recorded: the
 * passes, the rectangles and the clicks. A test hands a lambda to a probe component; each engine
 * step calls it through OnGUI inside one pass, and the test then reads the last pass. Clicks are
 * queued on the backend and come back as the return value of Button in a later pass. The fixture
 * resets the engine around each test, since the scene and the skin are shared state.
 */
#include "Platform/Gui/GUI.h"
#include "Platform/Gui/GUILayout.h"
#include "Platform/Gui/HeadlessGuiBackend.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// A component whose OnGUI runs whatever the test gives it.
class GuiProbe final : public ComponentOf<GuiProbe> {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Created after the reset, which would otherwise take the probe away with the old scene.
        probe_ = &GameObject::Create("probe").AddComponent<GuiProbe>();
    }
    void TearDown() override { Engine::Reset(); }
    void Frame() { Engine::Step(1.0f / 60.0f); }
    // The lambda stays in place for later frames until replaced, so whatever it captures by
    // reference must outlive the last Frame.
    void Draw(std::function<void()> draw) { probe_->draw = std::move(draw); }

    std::shared_ptr<HeadlessGuiBackend> backend_ = std::make_shared<HeadlessGuiBackend>();
    // Declared after backend_, because members are initialised in order of declaration and this
    // one is built from it.
    ScopedGuiBackend scope_{backend_};
    GuiProbe* probe_ = nullptr; // owned by the scene
};

// At font size 20 the headless backend measures 10 units per character and 25 per line, which the
// size checks below build on.
GUIStyle Plain(RectOffset margin = {}, RectOffset padding = {}) {
    GUIStyle style;
    style.fontSize = 20;
    style.margin = margin;
    style.padding = padding;
    return style;
}

TEST_F(GuiTest, EachFrameIsOnePassHoldingOnlyThatFramesControls) {
    int frame = 0;
    Draw([&] { GUI::Label(Rect(0, 0, 10, 10), "frame " + std::to_string(frame)); });
    for (frame = 1; frame <= 3; ++frame) Frame();

    EXPECT_EQ(backend_->PassCount(), 3);
    EXPECT_FALSE(backend_->InPass());
    EXPECT_EQ(backend_->LabelTexts(), std::vector<std::string>{"frame 3"});
}

TEST_F(GuiTest, AClickReachesTheButtonUnderItInTheNextPassOnly) {
    std::vector<int> clickedIn;
    int frame = 0;
    Draw([&] {
        if (GUI::Button(Rect(100, 0, 50, 50), Texture2D::BlackTexture())) clickedIn.push_back(frame);
        // Clicking from inside a pass is like a click during the frame: next pass.
        if (frame == 3) backend_->Click({120, 20});
    });
    frame = 1;
    Frame();
    backend_->Click({120, 20});
    EXPECT_TRUE(clickedIn.empty()) << "a click must not act before a pass sees it";
    for (frame = 2; frame <= 5; ++frame) Frame();

    // The click made after frame 1 acts in pass 2, and the one made during pass 3 acts in pass 4.
    // Passes 3 and 5 show that neither acts twice.
    EXPECT_EQ(clickedIn, (std::vector<int>{2, 4}));
    ASSERT_EQ(backend_->Buttons().size(), 1u);
    EXPECT_EQ(backend_->Buttons()[0].content.image, Texture2D::BlackTexture());
}

TEST_F(GuiTest, AClickPressesAtMostTheFirstButtonUnderItAndMissesOthers) {
    struct Case {
        const char* name;
        Vector2 point;
        std::vector<bool> expected; // for buttons A, B (overlapping A), C
    };
    const std::vector<Case> cases = {
        {"inside A only", {5, 5}, {true, false, false}},
        {"where A and B overlap", {15, 5}, {true, false, false}},
        {"inside B only", {25, 5}, {false, true, false}},
        {"on C's far edge (excluded)", {60, 10}, {false, false, false}},
        {"nowhere", {500, 500}, {false, false, false}},
    };
    for (const Case& c : cases) {
        std::vector<bool> got;
        Draw([&] {
            // A braced list is evaluated left to right, so A is asked first and uses up the click
            // in the overlap before B is asked.
            got = {GUI::Button(Rect(0, 0, 20, 10), "A"), GUI::Button(Rect(10, 0, 20, 10), "B"),
                   GUI::Button(Rect(40, 0, 20, 10), "C")};
        });
        // Button C spans x from 40 up to but not including 60, and y from 0 up to but not
        // including 10, so the point (60, 10) misses it.
        backend_->Click(c.point);
        Frame();
        EXPECT_EQ(got, c.expected) << c.name;
        Frame();
        EXPECT_EQ(got, (std::vector<bool>{false, false, false})) << c.name << ": a click acts once";
    }
}

TEST_F(GuiTest, ABackendFollowingPointerInputTakesAReleaseAsAClick) {
    std::vector<bool> got;
    Draw([&] { got.push_back(GUI::Button(Rect(0, 0, 100, 50), "top left")); });
    // Pointer positions count y from the bottom of the screen and GUI rectangles from the top, so
    // h - 10 lands at y 10, inside the button.
    const float h = static_cast<float>(Screen::Height());
    {
        // The argument true makes this backend follow pointer input; the fixture's own backend
        // does not.
        ScopedGuiBackend following(std::make_shared<HeadlessGuiBackend>(true));
        Input::QueuePointer(PointerAction::Down, {10, h - 10});
        Frame(); // pressed, not yet released
        Input::QueuePointer(PointerAction::Up, {10, h - 10});
        Frame();
        Input::QueuePointer(PointerAction::Down, {10, 10}); // bottom of the screen: misses
        Input::QueuePointer(PointerAction::Up, {10, 10});
        Frame();
    }
    Input::QueuePointer(PointerAction::Down, {10, h - 10});
    Input::QueuePointer(PointerAction::Up, {10, h - 10});
    Frame(); // on a backend that does not follow input
    // One entry per frame: pressed only, released on the button, released off it, and released
    // with the fixture's backend back in place.
    EXPECT_EQ(got, (std::vector<bool>{false, true, false, false}));
}

TEST_F(GuiTest, RowsStackDownwardsAndControlsInARowGoRightWithCollapsedMargins) {
    // The offsets are left 4, right 6, top 3 and bottom 5.
    const GUIStyle style = Plain(RectOffset(4, 6, 3, 5));
    Draw([&] {
        GUILayout::BeginHorizontal();
        GUILayout::Label("a", style, {GUILayout::Height(72), GUILayout::Width(144)});
        GUILayout::Label("b", style, {GUILayout::Height(72), GUILayout::Width(144)});
        GUILayout::EndHorizontal();
        GUILayout::BeginHorizontal();
        GUILayout::Label("c", style, {GUILayout::Height(72), GUILayout::Width(144)});
        GUILayout::EndHorizontal();
        GUILayout::Label("d", style, {GUILayout::Height(10), GUILayout::Width(20)});
    });
    Frame();

    const auto& pass = backend_->LastPass();
    ASSERT_EQ(pass.size(), 4u);
    // The gap between neighbours is the larger margin (6 between a and b, 5 between rows).
    EXPECT_EQ(pass[0].rect, Rect(4, 3, 144, 72));
    // x is 154: the right margin 6 of a meets the left margin 4 of b, and only the larger counts.
    EXPECT_EQ(pass[1].rect, Rect(4 + 144 + 6, 3, 144, 72));
    EXPECT_EQ(pass[2].rect, Rect(4, 3 + 72 + 5, 144, 72));
    EXPECT_EQ(pass[3].rect, Rect(4, 3 + 72 + 5 + 72 + 5, 20, 10));
}

TEST_F(GuiTest, ControlsWithoutFixedSizeTakeTheirContentPlusPadding) {
    // This padding adds 2 + 3 = 5 to a width and 4 + 5 = 9 to a height.
    const GUIStyle style = Plain({}, RectOffset(2, 3, 4, 5));
    const Texture2D& black = Texture2D::BlackTexture();
    Draw([&] {
        GUILayout::BeginHorizontal();
        GUILayout::Label("abcd", style);                              // 4 x 10 by 25 high
        GUILayout::Label("ab\nabc", style, {GUILayout::Width(7)});    // two lines
        GUILayout::Label("\xC3\xA9t\xC3\xA9", style, {GUILayout::Height(8)}); // three code points
        GUILayout::Button(GUIContent(black), style);
        GUILayout::EndHorizontal();
    });
    Frame();

    const auto& pass = backend_->LastPass();
    ASSERT_EQ(pass.size(), 4u);
    EXPECT_EQ(pass[0].rect.Size(), Vector2(40 + 5, 25 + 9));
    // A fixed width is the whole width, with no padding added, while the free height is still two
    // lines plus padding, 59.
    EXPECT_EQ(pass[1].rect.Size(), Vector2(7, 50 + 9));
    // The text is five bytes of UTF-8 but three characters wide; counting bytes would give 55
    // instead of 35.
    EXPECT_EQ(pass[2].rect.Size(), Vector2(30 + 5, 8));
    // The content is an image here, and the black texture measures 4 by 4.
    EXPECT_EQ(pass[3].rect.Size(), Vector2(4 + 5, 4 + 9));
    EXPECT_EQ(pass[3].control, GuiControl::Button);
}

TEST_F(GuiTest, LayoutStartsAfreshEveryPassAndSurvivesUnbalancedRows) {
    const GUIStyle style = Plain();
    Draw([&] {
        GUILayout::EndHorizontal(); // nothing to end
        GUILayout::BeginHorizontal();
        GUILayout::BeginHorizontal(); // continues the outer row
        GUILayout::Label("a", style, {GUILayout::Width(10), GUILayout::Height(10)});
        GUILayout::EndHorizontal();
        // The inner EndHorizontal has closed only the inner begin, so b still goes to the right of
        // a, at x 10.
        GUILayout::Label("b", style, {GUILayout::Width(10), GUILayout::Height(10)});
        GUILayout::EndHorizontal();
        GUILayout::BeginHorizontal(); // left open at the end of the pass
        GUILayout::Label("c", style, {GUILayout::Width(10), GUILayout::Height(10)});
    });
    Frame();
    // The second pass would start inside the row left open by the first if layout state were
    // carried over.
    Frame();

    const auto& pass = backend_->LastPass();
    ASSERT_EQ(pass.size(), 3u);
    EXPECT_EQ(pass[0].rect, Rect(0, 0, 10, 10));
    EXPECT_EQ(pass[1].rect, Rect(10, 0, 10, 10));
    EXPECT_EQ(pass[2].rect, Rect(0, 10, 10, 10));
}

TEST_F(GuiTest, ControlsDrawnOutsideTheFramesPassStillLandInAPass) {
    // Drawing with no pass open starts one. The next frame closes it and runs its own, which makes
    // two.
    GUI::Label(Rect(1, 2, 3, 4), "early");
    EXPECT_TRUE(backend_->InPass());
    ASSERT_EQ(backend_->CurrentPass().size(), 1u);
    Frame();
    EXPECT_EQ(backend_->PassCount(), 2);
}

TEST_F(GuiTest, SwitchingBackendsEndsThePassOnTheOldOne) {
    auto other = std::make_shared<HeadlessGuiBackend>();
    GUI::Label(Rect(0, 0, 1, 1), "on the first");
    {
        // Installing another backend closes the pass on the current one, and leaving this block
        // does the same for the inner one.
        ScopedGuiBackend inner(other);
        EXPECT_FALSE(backend_->InPass());
        EXPECT_EQ(backend_->LabelTexts(), std::vector<std::string>{"on the first"});
        GUI::Label(Rect(0, 0, 1, 1), "on the second");
    }
    EXPECT_FALSE(other->InPass());
    EXPECT_EQ(other->LabelTexts(), std::vector<std::string>{"on the second"});
}

TEST_F(GuiTest, StylesWithoutFontSizeUseTheSkins) {
    GUIStyle style;
    style.fontSize = 0;
    GUI::Skin().fontSize = 30;
    EXPECT_EQ(GUI::FontSizeOf(style), 30);
    style.fontSize = 12;
    EXPECT_EQ(GUI::FontSizeOf(style), 12);
    // The skin was changed above for the whole process; the reset brings the default back.
    Engine::Reset();
    EXPECT_EQ(GUI::Skin(), GUISkin::Default()) << "a fresh engine has the default skin";
}

} // namespace
