/*
 * Tests the helpers that let code outside the UI find and read it: looking up a button's screen
 * centre by name, listing what is drawn with its pixel geometry, and asking whether a button looks
 * pressed. The first two are called with no step after building the scene, so their answers must
 * follow from the current settings alone.
 */
#include "UITestSupport.h"

using namespace Platform;

namespace {
// Keeps the list's order, so comparing the names also checks what is drawn over what.
std::vector<std::string> Names(const std::vector<UIDrawItem>& items) {
    std::vector<std::string> names;
    for (const UIDrawItem& item : items) names.push_back(item.graphic->Name());
    return names;
}
} // namespace

TEST_F(UITest, ToolsPressANamedButtonAtItsScreenCentre) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    CanvasScaler& scaler = *canvas.GetComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The 1000 x 2000 screen is twice this size both ways, so one unit is two pixels.
    scaler.referenceResolution = {500, 1000};
    Image& panel = UIFactory::CreateImage("LosePanel", canvas);
    panel.GetRectTransform()->StretchToParent();
    Button& buy = UIFactory::CreateButton("BuyMoves", panel, "+5 Moves");
    RectTransform& rect = *buy.GetComponent<RectTransform>();
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetPivot({1, 0});
    rect.SetAnchoredPosition({-20, 40}); // canvas (320..480, 40..70)
    int clicks = 0;
    buy.onClick.AddListener(Event<>::Listener::Make([&] { ++clicks; }));

    std::optional<Vector2> centre = UI::ButtonScreenCenter("BuyMoves");
    ASSERT_TRUE(centre);
    // The middle of the canvas area is (400, 55), and two pixels per unit make it (800, 110).
    EXPECT_NEAR(centre->x, 800.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 110.0f, 1e-3f);
    // Pressing the returned point proves that it really hits the button.
    Tap(*centre);
    EXPECT_EQ(clicks, 1);

    // A hidden panel's button cannot be pressed, so it is not found.
    panel.GetGameObject().SetActive(false);
    EXPECT_FALSE(UI::ButtonScreenCenter("BuyMoves"));
    EXPECT_FALSE(UI::ButtonScreenCenter("NoSuchButton"));
}

TEST_F(UITest, DrawListRunsBackToFrontWithScreenGeometry) {
    Canvas& top = UIFactory::CreateCanvas("Top");
    // Top is created first but must be listed after Bottom, so the order has to come from
    // sortingOrder and not from creation.
    top.sortingOrder = 1;
    top.GetComponent<CanvasScaler>()->scaleFactor = 2.0f;
    Canvas& bottom = UIFactory::CreateCanvas("Bottom");
    Image& background = UIFactory::CreateImage("Background", bottom);
    background.GetRectTransform()->StretchToParent();
    Image& hidden = UIFactory::CreateImage("Hidden", bottom);
    // A disabled graphic is left out of the list, while a button that is not interactable is still
    // drawn and only flagged.
    hidden.SetEnabled(false);
    Image& panel = UIFactory::CreateImage("Panel", top);
    Text& label = UIFactory::CreateText("Label", panel, "<b>Level 3</b>");
    label.fontSize = 30;
    UIFactory::CreateImage("Front", top);
    Button& off = UIFactory::CreateButton("Off", top);
    off.interactable = false;

    std::vector<UIDrawItem> items = UI::CollectDrawList();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Background", "Panel", "Label", "Front", "Off"}));
    EXPECT_EQ(items[0].bounds, Rect(0, 0, 1000, 2000));
    // 100 x 100 units become 200 x 200 pixels around the centre (500, 1000), so the lower-left
    // corner is (400, 900).
    EXPECT_EQ(items[1].bounds, Rect(400, 900, 200, 200));
    EXPECT_EQ(items[1].canvas, Ref<Canvas>(top));
    ASSERT_TRUE(items[2].graphic.As<Text>());
    // The text tool gives the words without their style tags.
    EXPECT_EQ(items[2].graphic.As<Text>()->PlainText(), "Level 3");
    EXPECT_FLOAT_EQ(items[2].pixelsPerUnit, 2.0f);
    EXPECT_EQ(items[2].corners[0], Vector2(340, 970)); // bottom left of a 160 x 30 label
    // Corner 2 is opposite corner 0: 320 x 60 pixels further, at the top right.
    EXPECT_EQ(items[2].corners[2], Vector2(660, 1030));
    EXPECT_TRUE(items[3].interactable);
    EXPECT_FALSE(items[4].interactable);
}

TEST_F(UITest, ButtonLooksPressedOnlyWhileHeldOverIt) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Button& button = UIFactory::CreateButton("Button", canvas);
    Down({500, 1000});
    Frame();
    EXPECT_TRUE(button.IsPressed());
    Move({500, 1500}); // slid off
    Frame();
    EXPECT_FALSE(button.IsPressed());
    // The finger was never lifted, so coming back shows the button pressed again without a new
    // Down.
    Move({500, 1000}); // and back on
    Frame();
    EXPECT_TRUE(button.IsPressed());
    Up({500, 1000});
    Frame();
    EXPECT_FALSE(button.IsPressed());

    // Switched off after the lift, so the next press starts on a button that takes none.
    button.interactable = false;
    Down({500, 1000});
    Frame();
    EXPECT_FALSE(button.IsPressed());
}
