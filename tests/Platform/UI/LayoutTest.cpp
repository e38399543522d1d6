/*
 * Checks where elements end up on screen from their anchors, pivot, position and size, and that
 * their Transforms agree. Most tests use a canvas at two pixels per unit, so inputs are in canvas
 * units and results in pixels, and a mix-up of the two shows. Changes flow both ways: setters move
 * the Transform, and moves of the Transform are read back into the anchored position. Setters take
 * effect at once, while a changed screen size reaches the Transforms in the next frame.
 */
#include "UITestSupport.h"

#include "Platform/Tween/Tween.h"

using namespace Platform;

namespace {

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// Leaves z out, since layout is checked in the plane of the screen; the tolerance is a thousandth
// of a pixel.
void ExpectPoint(Vector3 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

// A 1000 x 2000 screen at two pixels per canvas unit: the canvas is 500 x 1000 units.
Canvas& HalfScaleCanvas() {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    canvas.GetComponent<CanvasScaler>()->scaleFactor = 2.0f;
    // Applies the new factor right away, so that elements created next are laid out in the 500 x
    // 1000 units without waiting for a frame.
    canvas.UpdateLayout();
    return canvas;
}

// The first five vectors are the inputs, in fractions of the parent or in canvas units. The last
// two fields are the expected results, both in pixels from the bottom left of the screen.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screenRect; // pixels
    Vector2 pivotPixel;
};

// Size is the span between the anchors plus sizeDelta; the pivot stands at its own fraction of
// that span plus the anchored position. In the margin row 500 x 1000 units less 20 and 40 leave
// 480 x 960, or 960 x 1920 pixels. In the last row the pivot is at (250 + 40, 500 - 20) units,
// pixel (580, 960), and the left edge lies a quarter of 80 units before it, at pixel 540.
const LayoutCase kLayoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {400, 900, 200, 200}, {500, 1000}},
    {"pinned bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {20, 40, 100, 80}, {20, 40}},
    {"pinned top right by its top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {780, 1880, 200, 100}, {980, 1980}},
    {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}, {500, 1000}},
    {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {20, 40, 960, 1920}, {500, 1000}},
    {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {0, 0, 1000, 200}, {500, 0}},
    {"stretched across, pivot at its top left", {0, 0}, {1, 0.5f}, {0, 1}, {50, 0}, {-100, 0}, {100, 0, 800, 1000}, {100, 1000}},
    {"pivot off centre with an offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {40, -20}, {80, 40}, {540, 900, 160, 80}, {580, 960}},
};

} // namespace

TEST_F(UITest, ElementsLayOutInTheCanvasAndTheirTransformsStandAtThePivotPixel) {
    Canvas& canvas = HalfScaleCanvas();
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = UIFactory::CreateElement(c.name, canvas);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect.ScreenRect(), c.screenRect);
        ExpectPoint(rect.GetTransform().Position(), c.pivotPixel);
        // The setters have already placed the Transform; the frame runs to show that a regular
        // layout pass agrees and does not shift it.
        Frame();
        ExpectPoint(rect.GetTransform().Position(), c.pivotPixel);
    }
}

// SetLayout lays out once what the four setters lay out one after another; the
// result, children included, must not tell them apart.
TEST_F(UITest, SetLayoutPlacesAsTheSettersDo) {
    Canvas& canvas = HalfScaleCanvas();
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        RectTransform& one = UIFactory::CreateElement("BySetters", canvas);
        RectTransform& all = UIFactory::CreateElement("AtOnce", canvas);
        RectTransform& oneChild = UIFactory::CreateElement("Child", one);
        RectTransform& allChild = UIFactory::CreateElement("Child", all);
        for (RectTransform* child : {&oneChild, &allChild}) {
            // Anchored to the lower half of the parent's right edge, so the child's place depends
            // on the parent's width and its height on the parent's height. A child that missed one
            // of the parent's changes would show it.
            child->SetAnchors({1, 0}, {1, 0.5f});
            child->SetSizeDelta({10, 0});
        }
        // A move made through the Transform is replaced by the position given.
        one.GetTransform().SetLocalPosition({7, 7, 0});
        all.GetTransform().SetLocalPosition({7, 7, 0});
        // Position is set before size here, the other way round than in the test above, so the
        // size change must leave the given position alone.
        one.SetAnchors(c.anchorMin, c.anchorMax);
        one.SetPivot(c.pivot);
        one.SetAnchoredPosition(c.anchoredPosition);
        one.SetSizeDelta(c.sizeDelta);
        all.SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        ExpectRect(all.ScreenRect(), c.screenRect);
        ExpectPoint(all.GetTransform().Position(), c.pivotPixel);
        // The parents are held against the table, the children against each other, as their
        // expected place differs from row to row.
        ExpectRect(allChild.ScreenRect(), oneChild.ScreenRect());
        ExpectPoint(allChild.GetTransform().Position(), {oneChild.GetTransform().Position().x, oneChild.GetTransform().Position().y});
    }
}

TEST_F(UITest, ChildLaysOutInItsParentsRectangle) {
    Canvas& canvas = HalfScaleCanvas();
    RectTransform& parent = UIFactory::CreateElement("Parent", canvas);
    // Elements start with their anchors at the parent's centre, so a pivot of (0, 0) puts the
    // bottom left corner there.
    parent.SetPivot({0, 0}); // occupies canvas (250, 500) to (450, 600)
    parent.SetSizeDelta({200, 100});
    RectTransform& child = UIFactory::CreateElement("Child", parent);
    child.SetAnchors({1, 1}, {1, 1});
    child.SetPivot({1, 1});
    child.SetSizeDelta({20, 20});
    // The parent's top right corner is (450, 600) units, pixel (900, 1200), and the child reaches
    // 20 units, or 40 pixels, back from it.
    ExpectRect(child.ScreenRect(), {860, 1160, 40, 40});
    ExpectPoint(child.GetTransform().Position(), {900, 1200});

    // Growing the parent carries an anchored child along.
    parent.SetSizeDelta({300, 100});
    // The right edge moves from 450 to 550 units, which is pixel 1100, without any call on the
    // child.
    ExpectPoint(child.GetTransform().Position(), {1100, 1200});
}

TEST_F(UITest, AnElementUnderAnObjectWithoutARectangleLaysOutAroundItsOrigin) {
    Canvas& canvas = HalfScaleCanvas();
    RectTransform& parent = UIFactory::CreateElement("Parent", canvas);
    parent.SetPivot({0, 0}); // from canvas (250, 500)
    parent.SetSizeDelta({200, 100});
    GameObject& plain = GameObject::Create("Plain");
    plain.GetTransform().SetParent(&parent.GetTransform(), false);
    plain.GetTransform().SetLocalPosition({10, 20, 0});
    RectTransform& child = UIFactory::CreateElement("Child", plain.GetTransform());
    // The plain object stands at (250 + 10, 500 + 20) units. Adding (5, 5) gives (265, 525), pixel
    // (530, 1050), with the anchors at (1, 1) adding nothing.
    child.SetLayout({1, 1}, {1, 1}, {0, 0}, {5, 5}, {30, 40});
    // The anchors point at the plain object's origin whatever they say.
    ExpectRect(child.ScreenRect(), {530, 1050, 60, 80});
    // Laying the parent out again reaches the child through the plain object.
    parent.SetSizeDelta({300, 100});
    // The parent's origin moves 50 units to the right, so the child moves 100 pixels. The wider
    // size alone would not move it, because the parent's pivot is its left edge.
    parent.SetAnchoredPosition({50, 0});
    ExpectPoint(child.GetTransform().Position(), {630, 1050});
    ExpectRect(child.ScreenRect(), {630, 1050, 60, 80});
}

TEST_F(UITest, LayoutFollowsTheScreenSize) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& full = UIFactory::CreateElement("Full", canvas);
    full.StretchToParent();
    RectTransform& corner = UIFactory::CreateElement("Corner", canvas);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});

    Screen::SetSize(600, 800);
    // Geometry is right at once; the Transforms catch up in the next frame.
    ExpectRect(full.ScreenRect(), {0, 0, 600, 800});
    Frame();
    ExpectPoint(full.GetTransform().Position(), {300, 400});
    ExpectPoint(corner.GetTransform().Position(), {600, 800});
    // The canvas's own Transform stands at the centre of the screen, so it has to move along with
    // the size too.
    ExpectPoint(canvas.GetTransform().Position(), {300, 400});
}

TEST_F(UITest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas& canvas = HalfScaleCanvas();
    RectTransform& rect = UIFactory::CreateElement("Moved", canvas);
    Transform& t = rect.GetTransform();

    t.SetPosition(t.Position() + Vector3(20, -10, 0)); // pixels: 10 and -5 canvas units
    // Reading the anchored position takes in the move made through the Transform, without a frame
    // in between.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, -5));
    Frame();
    ExpectPoint(t.Position(), {520, 990});

    // A tween of the local position is kept, not snapped back by the layout.
    Tweens::LocalMove(t, t.LocalPosition() + Vector3(0, 50, 0), 0.1f);
    // Ten frames have to last at least the tween's 0.1 seconds. The target is 50 units up, so y
    // goes from -5 to 45 and the pixel from 990 to 1090.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 45));
    ExpectPoint(t.Position(), {520, 1090});

    // Changing the size, pivot or anchors right after a move keeps the pivot where
    // the move put it.
    t.SetPosition(t.Position() + Vector3(0, 20, 0));
    // No frame runs between the move and this call, so the setter must take in the move before it
    // lays out; otherwise the element would fall back to 1090.
    rect.SetSizeDelta({10, 10});
    ExpectPoint(t.Position(), {520, 1110});
    t.SetPosition(t.Position() + Vector3(0, 20, 0));
    // The pivot point stays in place and the rectangle shifts around it.
    rect.SetPivot({0, 0});
    ExpectPoint(t.Position(), {520, 1130});
    t.SetPosition(t.Position() + Vector3(0, 20, 0));
    // These are the values the anchors already have, so the anchored position keeps its meaning
    // and the element must not move.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ExpectPoint(t.Position(), {520, 1150});

    // An explicit anchored position wins over earlier moves.
    rect.SetAnchoredPosition({0, 0});
    ExpectPoint(t.Position(), {500, 1000});
}

TEST_F(UITest, ScaleAndRotationOfTheTransformShapeTheScreenRectangle) {
    Canvas& canvas = HalfScaleCanvas();
    RectTransform& rect = UIFactory::CreateElement("Label", canvas);
    rect.SetSizeDelta({100, 20});
    rect.GetTransform().SetLocalScale({1.4f, 1.4f, 1.4f}); // the move label's pulse
    // 100 x 20 units are 200 x 40 pixels, times 1.4 gives 280 x 56, spread evenly around the pivot
    // at (500, 1000).
    ExpectRect(rect.ScreenRect(), {360, 972, 280, 56});

    rect.GetTransform().SetLocalScale({1, 1, 1});
    rect.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn swaps the sides: the 200 x 40 pixels now stand 40 wide and 200 high around
    // the same centre.
    ExpectRect(rect.ScreenRect(), {480, 900, 40, 200});
}

TEST_F(UITest, CopiedElementLaysOutUnderItsNewParent) {
    Canvas& canvas = HalfScaleCanvas();
    GameObject& templateRoot = GameObject::CreateTemplate("Templates");
    templateRoot.AddComponent<RectTransform>();
    RectTransform& badge = UIFactory::CreateElement("Badge", *templateRoot.GetComponent<RectTransform>());
    badge.SetAnchors({1, 0}, {1, 0});
    badge.SetPivot({1, 0});
    badge.SetSizeDelta({50, 50});

    // The badge was laid out under the template root first, so the copy must be laid out afresh in
    // the canvas: its bottom right corner goes to unit (500, 0), pixel (1000, 0).
    GameObject& copy = Engine::Instantiate(badge.GetGameObject(), &canvas.GetTransform());
    Frame();
    ExpectPoint(copy.GetTransform().Position(), {1000, 0});
    ExpectRect(copy.GetComponent<RectTransform>()->ScreenRect(), {900, 0, 100, 100});
}

TEST_F(UITest, CanvasWithoutARectangleGetsOneWhenItWakes) {
    GameObject& object = GameObject::Create("Bare");
    Canvas& canvas = object.AddComponent<Canvas>();
    Ref<RectTransform> rect = canvas.GetComponent<RectTransform>();
    // Ends the test here if there is no rectangle, as the next line reads through the reference.
    ASSERT_TRUE(rect);
    ExpectRect(rect->ScreenRect(), {0, 0, 1000, 2000});
}

// Frames lay the HUD out only when something it depends on changed; each kind of
// change must still reach the Transforms by the next frame.
TEST_F(UITest, LayoutCatchesUpWithEveryKindOfChangeByTheNextFrame) {
    struct Change {
        const char* name;
        void (*apply)(Canvas& canvas, RectTransform& corner, RectTransform& box);
        Vector2 cornerPixel;
    } changes[] = {
        {"the scale factor", [](Canvas& canvas, RectTransform&, RectTransform&) {
             canvas.GetComponent<CanvasScaler>()->scaleFactor = 4.0f;
         }, {1000, 2000}},
        {"the screen, while the canvas is switched off", [](Canvas& canvas, RectTransform&, RectTransform&) {
             // A whole frame passes with the canvas off before the size changes and another after
             // it, so the change must still be noticed once the canvas is back on.
             canvas.GetGameObject().SetActive(false);
             Frame();
             Screen::SetSize(600, 800);
             Frame();
             canvas.GetGameObject().SetActive(true);
         }, {600, 800}},
        {"the parent", [](Canvas&, RectTransform& corner, RectTransform& box) {
             // Passing false keeps the local values, so the corner takes its place from the new
             // parent: the box ends at 50 + 100 = 150 units, pixel 300.
             corner.GetTransform().SetParent(&box.GetTransform(), false);
         }, {300, 300}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Engine::Reset();
        // An earlier case leaves the screen at 600 x 800, so the size is set again before the
        // canvas is built.
        Screen::SetSize(1000, 2000);
        Canvas& canvas = HalfScaleCanvas();
        RectTransform& box = Box("Box", canvas, {50, 50, 100, 100}).GetRectTransform().operator*();
        RectTransform& corner = UIFactory::CreateElement("Corner", canvas);
        corner.SetAnchors({1, 1}, {1, 1});
        corner.SetPivot({1, 1});
        Frame();
        // Confirms that the layout has settled before the change, so what is measured afterwards
        // comes from the change.
        ExpectPoint(corner.GetTransform().Position(), {1000, 2000});
        change.apply(canvas, corner, box);
        Frame();
        ExpectPoint(corner.GetTransform().Position(), change.cornerPixel);
    }
}
