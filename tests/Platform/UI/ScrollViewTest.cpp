/*
 * Drives a vertical scroll view with queued pointer and wheel input and with direct calls, over a
 * list of rows that count their clicks. Queued input takes effect at the next step, so a gesture
 * is a series of queue-then-step pairs, and its speed depends on how many frames it is spread
 * over. The offset runs from 0 at the top of the content to the content height less the viewport
 * height, here 5000 - 1000 = 4000.
 */
#include "UITestSupport.h"

#include "Platform/UI/ScrollView.h"

using namespace Platform;

namespace {

// A viewport 1000 x 1000 at the bottom half of the screen over content 5000
// tall: 50 buttons of 100 units, the first at the top. No scaling.
struct List {
    ScrollView* view = nullptr;
    std::vector<int> clicks = std::vector<int>(50, 0);

    List() {
        Canvas& canvas = UIFactory::CreateCanvas("Canvas");
        Image& viewport = Box("Viewport", canvas, {0, 0, 1000, 1000});
        view = &viewport.GetGameObject().AddComponent<ScrollView>();
        RectTransform& content = UIFactory::CreateElement("Content", viewport);
        // Anchored along the viewport's top edge with the pivot on top: a width delta of 0 means
        // full width, and the content hangs down from that edge.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 5000});
        content.SetAnchoredPosition({0, 0});
        view->content = content;
        for (int i = 0; i < 50; ++i) {
            Button& row = UIFactory::CreateButton("Row" + std::to_string(i), content);
            RectTransform& rect = *row.GetComponent<RectTransform>();
            rect.SetAnchors({0, 1}, {1, 1});
            rect.SetPivot({0.5f, 1});
            rect.SetSizeDelta({0, 100});
            // Row i starts 100 * i below the content's top, so row 7 has its upper edge at -700.
            rect.SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
            // The handler keeps `this`, so a List must not be copied or moved, and must outlive
            // the steps that can click its rows.
            row.onClick.AddListener(Event<>::Listener::Make([this, i] { ++clicks[static_cast<size_t>(i)]; }));
        }
    }
};

} // namespace

class ScrollViewTest : public UITest {
protected:
    // A finger going from `from` up by `dy` pixels over `frames` frames, then lifted.
    static void Swipe(Vector2 from, float dy, int frames, bool holdBeforeLift = false) {
        Down(from);
        Frame();
        for (int f = 1; f <= frames; ++f) {
            Move({from.x, from.y + dy * static_cast<float>(f) / static_cast<float>(frames)});
            Frame();
        }
        // Ten still frames, a sixth of a second, let the finger's measured speed die away before
        // the lift.
        if (holdBeforeLift)
            for (int f = 0; f < 10; ++f) Frame();
        // The lift repeats the last move's position, so it adds no distance of its own.
        Up({from.x, from.y + dy});
        Frame();
    }
};

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFingerAndIsNoTap) {
    List list;
    Frame();
    // Press on row 2 (800..700 from the bottom), drag 300 up.
    Swipe({500, 750}, 300, 10, true);
    // All 300 pixels count: the distance needed to tell a drag from a tap is not lost.
    EXPECT_NEAR(list.view->Offset(), 300.0f, 0.01f);
    EXPECT_EQ(list.clicks[2], 0) << "a drag is no tap";
    EXPECT_FALSE(list.view->IsMoving()) << "a finger held still before lifting leaves no fling";

    // A short wobble is still a tap.
    Down({500, 750});
    Frame();
    Move({500, 755});
    Frame();
    Up({500, 755});
    Frame();
    EXPECT_EQ(list.clicks[5], 1) << "row 5 is at 750 once scrolled by 300";
    // The 5 pixel wobble stays below what starts a drag, so it does not scroll either.
    EXPECT_NEAR(list.view->Offset(), 300.0f, 0.01f);
}

TEST_F(ScrollViewTest, FlingSlowsDownAndStopsAtTheEnds) {
    List list;
    Frame();
    Swipe({500, 200}, 600, 6); // 100 pixels a frame: 6000 units a second
    const float released = list.view->Offset();
    EXPECT_GT(list.view->Velocity(), 3000.0f);
    float last = released;
    // Larger than any real step, so the first comparison passes and later ones test against the
    // frame before.
    float lastStep = 1e9f;
    for (int f = 0; f < 30; ++f) {
        Frame();
        const float step = list.view->Offset() - last;
        EXPECT_GT(step, 0.0f);
        EXPECT_LE(step, lastStep) << "frame " << f;
        lastStep = step;
        last = list.view->Offset();
    }
    // 600 frames are ten seconds, ample time for the fling to die out.
    for (int f = 0; f < 600; ++f) Frame();
    EXPECT_FALSE(list.view->IsMoving());
    EXPECT_GT(list.view->Offset(), released + 1000.0f);
    EXPECT_LE(list.view->Offset(), list.view->MaxOffset());

    // Hard flings either way end exactly at the ends, never beyond.
    for (int n = 0; n < 3; ++n) Swipe({500, 100}, 850, 3);
    for (int f = 0; f < 600; ++f) Frame();
    EXPECT_FLOAT_EQ(list.view->Offset(), 4000.0f);
    for (int n = 0; n < 3; ++n) Swipe({500, 950}, -850, 3);
    for (int f = 0; f < 600; ++f) Frame();
    EXPECT_FLOAT_EQ(list.view->Offset(), 0.0f);
}

TEST_F(ScrollViewTest, PressCatchesAFling) {
    List list;
    Frame();
    Swipe({500, 200}, 600, 6);
    Frame();
    ASSERT_TRUE(list.view->IsMoving());
    Down({500, 500});
    Frame();
    // Read after the press has been handled, so this is where the content was caught; holding must
    // not move it, and lifting must not resume the old fling.
    const float caught = list.view->Offset();
    for (int f = 0; f < 20; ++f) Frame();
    EXPECT_FLOAT_EQ(list.view->Offset(), caught);
    Up({500, 500});
    Frame();
    EXPECT_FALSE(list.view->IsMoving());
}

TEST_F(ScrollViewTest, WheelKeysAndCallsStayInRange) {
    struct Case {
        const char* name;
        float lines, pages;
        float start, expected;
    };
    // Positive amounts go back, negative ones go on. A line is 120 units (500 - 120 = 380) and a
    // page is the viewport's 1000; ten pages from 500 would be 10500, which is cut to 4000.
    const Case cases[] = {
        {"a wheel notch away from the player goes back one line", 1, 0, 500, 380},
        {"a notch towards the player goes on one line", -1, 0, 500, 620},
        {"a page down is the viewport's height", 0, -1, 500, 1500},
        {"going back past the start stops at the start", 3, 0, 100, 0},
        {"going on past the end stops at the end", 0, -10, 500, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        // Built after the reset, because its view pointer leads to an object of the current
        // engine.
        List list;
        Frame();
        list.view->SetOffset(c.start);
        Input::QueueScroll(c.lines, c.pages);
        Frame();
        EXPECT_FLOAT_EQ(list.view->Offset(), c.expected);
    }

    Engine::Reset();
    List list;
    Frame();
    list.view->SetOffset(-50);
    EXPECT_EQ(list.view->Offset(), 0.0f);
    list.view->SetOffset(1e9f);
    EXPECT_EQ(list.view->Offset(), 4000.0f);
    // Into view: the smallest move, from either side.
    list.view->SetOffset(1000);
    // The band shows 1000..2000, so the lower edge has to come down to 2600: 2600 - 1000 = 1600.
    list.view->ScrollIntoView(2500, 2600);
    EXPECT_FLOAT_EQ(list.view->Offset(), 1600.0f);
    // Now the target lies above the band 1600..2600, so its upper edge sets the offset.
    list.view->ScrollIntoView(300, 400);
    EXPECT_FLOAT_EQ(list.view->Offset(), 300.0f);
    list.view->ScrollIntoView(500, 600);
    EXPECT_FLOAT_EQ(list.view->Offset(), 300.0f) << "already in view: no move";
    EXPECT_FLOAT_EQ(list.view->VisibleBand().bottom, 1300.0f);
}

TEST_F(ScrollViewTest, WithShortContentDoesNotMove) {
    List list;
    // 600 - 1000 is negative, and the largest offset must then be 0, not -400.
    list.view->content->SetSizeDelta({0, 600});
    Frame();
    Swipe({500, 200}, 600, 6);
    for (int f = 0; f < 60; ++f) Frame();
    EXPECT_EQ(list.view->Offset(), 0.0f);
    EXPECT_EQ(list.view->MaxOffset(), 0.0f);
}
