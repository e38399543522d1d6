/*
 * Checks how a slider stores, announces and shows its value. A value given by code is clamped to
 * the range, rounded if whole numbers are asked for, and announced only if the stored result
 * differs. A pointer position becomes a value by its share of the slider's length along its
 * direction, and the fill and handle show that same share through their anchors. The pointer tests
 * depend on the slider's pixel position, so they need the 1000 x 2000 screen and an unscaled
 * canvas.
 */
#include "UITestSupport.h"

#include <cmath>

using namespace Platform;

namespace {

// The handler writes through `this`, so a Listener must stay in place for as long as its slider
// can still report changes.
struct Listener {
    std::vector<float> values;
    void Attach(Slider& slider) {
        slider.onValueChanged.AddListener(Event<float>::Listener::Make([this](float v) { values.push_back(v); }));
    }
};

// A 200 x 20 slider whose left end sits at pixel (400, 990) of an unscaled canvas.
Slider& MakeSlider(Canvas& canvas, float minValue, float maxValue) {
    Slider& slider = UIFactory::CreateSlider("Slider", canvas);
    slider.GetComponent<RectTransform>()->SetSizeDelta({200, 20});
    slider.SetMinValue(minValue);
    slider.SetMaxValue(maxValue);
    return slider;
}

} // namespace

TEST_F(UITest, SliderKeepsItsValueInsideTheRange) {
    struct Case {
        const char* name;
        float minValue, maxValue;
        bool wholeNumbers;
        float input, stored;
    };
    const float nan = std::nanf("");
    // Clamping comes first: 12.7 becomes 10. In 0.5..2.5 the input 0.5 rounds to 0, which is
    // outside, so the nearest whole number inside, 1, is stored. 0.2..0.8 holds no whole number,
    // so 0.5 stays. With the ends swapped, the larger one still caps the value.
    const Case cases[] = {
        {"inside", 0, 1, false, 0.25f, 0.25f},
        {"above", 0, 1, false, 2.0f, 1.0f},
        {"below", 0, 1, false, -1.0f, 0.0f},
        {"infinite", 0, 1, false, INFINITY, 1.0f},
        {"whole numbers round", 0, 10, true, 3.4f, 3.0f},
        {"halves round to even, down", 0, 10, true, 2.5f, 2.0f},
        {"halves round to even, up", 0, 10, true, 3.5f, 4.0f},
        {"whole numbers clamp first", 0, 10, true, 12.7f, 10.0f},
        {"rounding stays inside fractional ends", 0.5f, 2.5f, true, 0.5f, 1.0f},
        {"a range without a whole number keeps the clamped value", 0.2f, 0.8f, true, 0.5f, 0.5f},
        {"range given the wrong way round", 10, 0, false, 12.0f, 10.0f},
        {"not a number keeps the value", 0, 1, false, nan, 0.0f},
    };
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider& slider = UIFactory::CreateSlider(c.name, canvas);
        // The range goes in before the value, because a value is fitted to the range in force when
        // it is set.
        slider.SetMinValue(c.minValue);
        slider.SetMaxValue(c.maxValue);
        slider.SetWholeNumbers(c.wholeNumbers);
        slider.SetValueWithoutNotify(c.minValue); // a known start inside the range
        slider.SetValue(c.input);
        EXPECT_EQ(slider.Value(), c.stored);
    }
}

TEST_F(UITest, SliderTellsListenersOnlyWhenTheValueChanges) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Slider& slider = MakeSlider(canvas, 0, 4);
    Listener heard;
    heard.Attach(slider);

    slider.SetValue(2.26f);
    slider.SetValue(2.26f); // unchanged
    slider.SetValue(9.0f);  // clamped to 4
    slider.SetValue(5.0f);  // clamped to 4 again: unchanged
    // Moves the value to 1 unheard, so the next entry in the list comes from the range change.
    slider.SetValueWithoutNotify(1.0f);
    // 1 is cut to 0.5, and listeners hear of it although nobody set a value.
    slider.SetMaxValue(0.5f); // the value no longer fits
    // 0.5 rounds to the even 0, which is the fourth and last entry.
    slider.SetWholeNumbers(true);
    EXPECT_EQ(heard.values, (std::vector<float>{2.26f, 4.0f, 0.5f, 0.0f}));
    EXPECT_EQ(slider.Value(), 0.0f);
}

TEST_F(UITest, PressingAndDraggingSetTheValueAlongTheSlider) {
    struct Case {
        const char* name;
        Slider::Direction direction;
        bool wholeNumbers;
        Vector2 press, drag;
        float afterPress, afterDrag;
    };
    // The slider spans pixels 400..600 across and 990..1010 up.
    const Case cases[] = {
        {"left to right", Slider::Direction::LeftToRight, false, {450, 1000}, {700, 1000}, 2.5f, 10.0f},
        {"whole numbers", Slider::Direction::LeftToRight, true, {474, 1000}, {300, 1200}, 4.0f, 0.0f},
        {"right to left", Slider::Direction::RightToLeft, false, {450, 1000}, {560, 1000}, 7.5f, 2.0f},
        {"bottom to top", Slider::Direction::BottomToTop, false, {550, 995}, {550, 1005}, 2.5f, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetSize(1000, 2000);
        Canvas& canvas = UIFactory::CreateCanvas("Canvas");
        Slider& slider = MakeSlider(canvas, 0, 10);
        slider.direction = c.direction;
        slider.SetWholeNumbers(c.wholeNumbers);
        Down(c.press);
        Frame();
        EXPECT_FLOAT_EQ(slider.Value(), c.afterPress);
        // Move and lift share one step, so the drag must be applied before the lift ends it. The
        // whole-number case also leaves the slider's area, and the drag still counts.
        Move(c.drag);
        Up(c.drag);
        Frame();
        EXPECT_FLOAT_EQ(slider.Value(), c.afterDrag);
    }
}

TEST_F(UITest, NonInteractableSliderIgnoresThePointerButBlocksIt) {
    std::vector<std::string> log;
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    // Fills the canvas behind the slider, so a press that fell through would be written to the
    // log.
    Image& board = UIFactory::CreateImage("Board", canvas);
    board.GetRectTransform()->StretchToParent();
    AddRecorder(board, log);
    Slider& slider = MakeSlider(canvas, 0, 10);
    slider.interactable = false;
    Down({450, 1000});
    Move({550, 1000});
    Up({550, 1000});
    Frame();
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_TRUE(Only(log, {"down", "drag"}).empty());

    // Code may still set it, as a reset button does.
    slider.SetValue(1.0f);
    EXPECT_EQ(slider.Value(), 1.0f);
}

TEST_F(UITest, SliderFillAndHandleStandAtTheValue) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Slider& slider = MakeSlider(canvas, 0, 10);
    slider.SetValue(2.5f);
    // 2.5 of 0..10 is a quarter, so the fill ends at anchor 0.25: 50 of the 200 pixels, with the
    // handle at 400 + 50 = 450.
    EXPECT_EQ(slider.fillRect->AnchorMax(), Vector2(0.25f, 1));
    EXPECT_NEAR(slider.fillRect->ScreenRect().width, 50.0f, 1e-3f);
    EXPECT_EQ(slider.handleRect->AnchorMin(), Vector2(0.25f, 0));
    EXPECT_NEAR(UI::ScreenCenter(*slider.handleRect).x, 450.0f, 1e-3f);

    slider.direction = Slider::Direction::RightToLeft;
    // Applies the new direction at once, with no step in between.
    slider.UpdateVisuals();
    // Mirrored, the fill covers 1 - 0.25 = 0.75 up to 1, and the handle stands at 400 + 150 = 550.
    EXPECT_EQ(slider.fillRect->AnchorMin(), Vector2(0.75f, 0));
    EXPECT_EQ(slider.fillRect->AnchorMax(), Vector2(1, 1));
    EXPECT_NEAR(UI::ScreenCenter(*slider.handleRect).x, 550.0f, 1e-3f);
}

// The fill and handle references are made inside the template; each copy must have them led to its
// own children, or moving one slider would redraw another.
TEST_F(UITest, CopiedSliderDrivesItsOwnFillAndHandle) {
    GameObject& templates = GameObject::CreateTemplate("Templates");
    templates.AddComponent<RectTransform>();
    Slider& original = UIFactory::CreateSlider("Slider", *templates.GetComponent<RectTransform>());
    original.SetMaxValue(10);
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");

    Slider& copy = *Engine::Instantiate(original.GetGameObject(), &canvas.GetTransform()).GetComponent<Slider>();
    ASSERT_TRUE(copy.fillRect);
    EXPECT_TRUE(copy.fillRect->GetTransform().IsChildOf(copy.GetTransform()));
    copy.SetValue(5);
    EXPECT_EQ(copy.fillRect->AnchorMax(), Vector2(0.5f, 1));
    // The original is still at 0: its fill has not followed the copy.
    EXPECT_EQ(original.fillRect->AnchorMax(), Vector2(0, 1));
}
