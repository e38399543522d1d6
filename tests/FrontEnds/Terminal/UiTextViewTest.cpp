/*
 * Builds a small game screen from real UI objects and checks how ReadUiText turns it into lines of
 * text and keys for the buttons. Each fixture test starts from the scene made in SetUp, changes it
 * if needed, for instance by switching the panel on, and only then takes the picture, since a
 * picture describes the scene at the time of the call. ChooseKey, which picks a letter for a
 * label, is tested on its own at the end without a scene.
 */
#include "FrontEnds/Terminal/UiTextView.h"

#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"
#include "Platform/UI/UI.h"
#include "Platform/UI/UIFactory.h"

#include "UiLineText.h"

#include <gtest/gtest.h>

#include <map>

using namespace Platform;

namespace {

// A small game screen on 1000 x 2000 pixels: a top bar of two chips, a prompt,
// a sound button, and a result panel (hidden) over everything.
class UiTextViewTest : public ::testing::Test {
protected:
    // The screen size is set before anything is placed. Place takes an anchor as a fraction of the
    // parent, an offset from it and a size: the sound button, anchored at the bottom left with
    // offset (100, 100), has its centre at screen point (100, 100).
    void SetUp() override {
        Engine::Reset();
        UI::Install();
        Screen::SetSize(1000, 2000);
        Canvas& canvas = UIFactory::CreateCanvas("HUD");
        Image& input = UIFactory::CreateImage("InputPanel", canvas, Color::Clear());
        input.GetRectTransform()->StretchToParent();

        Image& level = UIFactory::CreateImage("LevelChip", canvas, Color::Gray());
        UIFactory::Place(level, {0.5f, 1}, {0, -100}, {300, 100});
        UIFactory::CreateText("LevelText", level, "Level <b>3</b>").GetRectTransform()->StretchToParent();
        Image& coins = UIFactory::CreateImage("CoinChip", canvas, Color::Gray());
        UIFactory::Place(coins, {1, 1}, {-150, -100}, {250, 100});
        Image& icon = UIFactory::CreateImage("CoinIcon", coins, Color::Yellow());
        icon.sprite = "circle";
        UIFactory::Place(icon, {0, 0.5f}, {40, 0}, {60, 60});
        UIFactory::Place(UIFactory::CreateText("MoneyText", coins, "120"), {1, 0.5f}, {-80, 0}, {120, 80});
        UIFactory::Place(UIFactory::CreateText("Prompt", canvas, "Tap a tube"), {0.5f, 0}, {0, 400}, {900, 80});
        sound = &UIFactory::CreateButton("sound", canvas, "Sound on");
        UIFactory::Place(*sound, {0, 0}, {100, 100}, {150, 150});

        Image& dim = UIFactory::CreateImage("WinPanel", canvas, Color(0, 0, 0, 0.6f));
        dim.GetRectTransform()->StretchToParent();
        Image& card = UIFactory::CreateImage("Card", dim, Color::Gray());
        UIFactory::Place(card, {0.5f, 0.5f}, {0, 0}, {800, 900});
        UIFactory::Place(UIFactory::CreateText("Title", card, "Level complete!"), {0.5f, 1}, {0, -100}, {700, 100});
        collect = &UIFactory::CreateButton("collect", card, "Collect");
        UIFactory::Place(*collect, {0.5f, 0}, {0, 300}, {400, 120});
        Button& buy = UIFactory::CreateButton("buy", card, "Buy");
        UIFactory::Place(buy, {0.5f, 0}, {0, 120}, {400, 120});
        buy.interactable = false;
        panel = &dim.GetGameObject();
        panel->SetActive(false);
        hud = &canvas;
        panelCard = &card;
    }
    void TearDown() override { Engine::Reset(); }

    Button* sound = nullptr;
    Button* collect = nullptr;
    // Switching this one object on or off shows or hides the whole result panel, card and buttons
    // included.
    GameObject* panel = nullptr;
    // The canvas and the card are kept as parents for buttons that a test adds later.
    Canvas* hud = nullptr;
    Image* panelCard = nullptr;
};

TEST_F(UiTextViewTest, ReadsTheTopBarPromptsAndButtons) {
    // The argument lists reserved keys, one character each, that no button may be given.
    UiTextPicture picture = ReadUiText("q");
    EXPECT_FALSE(picture.panelShown);
    // The bold tags around the 3 are gone, and the circle sprite beside the money reads as a ball
    // symbol.
    EXPECT_EQ(Read(picture.topBar), "Level 3   \xe2\x97\x8f 120");
    ASSERT_EQ(picture.middle.size(), 1u);
    EXPECT_EQ(Read(picture.middle[0]), "Tap a tube");
    EXPECT_EQ(Read(picture.controls), "[s] Sound on");
    ASSERT_EQ(picture.buttons.size(), 1u);
    EXPECT_EQ(picture.buttons[0].key, 's');
    EXPECT_EQ(picture.buttons[0].screenPoint, Vector2(100, 100));
}

TEST_F(UiTextViewTest, APanelReadsTopToBottomAndOnlyItsButtonsTakeKeys) {
    panel->SetActive(true);
    UiTextPicture picture = ReadUiText("q");
    EXPECT_TRUE(picture.panelShown);
    std::vector<std::string> lines;
    for (const UiLine& line : picture.panel) lines.push_back(Read(line));
    // The switched-off button reads without a key; the sound button lies under the panel.
    EXPECT_EQ(lines, (std::vector<std::string>{"Level complete!", "[c] Collect", "Buy"}));
    ASSERT_EQ(picture.buttons.size(), 1u);
    EXPECT_EQ(picture.buttons[0].label, "Collect");
    // The centre is asked from the UI, not worked out here, so the test doesn't depend on the
    // card's layout.
    EXPECT_EQ(picture.buttons[0].screenPoint, UI::ButtonScreenCenter("collect").value());
    EXPECT_TRUE(picture.controls.empty());
}

TEST_F(UiTextViewTest, ReservedKeysGoToNoButton) {
    UiTextPicture picture = ReadUiText("sq");
    ASSERT_EQ(picture.buttons.size(), 1u);
    // With s reserved, "Sound on" falls back to its second letter.
    EXPECT_EQ(picture.buttons[0].key, 'o');
}

TEST_F(UiTextViewTest, AFixedKeyFollowsItsButtonFromTheBoardIntoAPanelAndGoesToNoOtherButton) {
    // One "undo" on the board and one in the panel, as the game has them.
    Button& boardUndo = UIFactory::CreateButton("undo", *hud, "Undo");
    UIFactory::Place(boardUndo, {1, 0}, {-100, 100}, {150, 150});
    Button& panelUndo = UIFactory::CreateButton("undo", *panelCard, "Undo");
    UIFactory::Place(panelUndo, {0.5f, 0}, {0, 480}, {400, 120});
    // The fixed key is tied to the object name "undo", not to the label. The letter c is chosen to
    // collide with Collect, which would otherwise take it.
    const FixedButtonKey fixed[] = {{"undo", 'c'}};
    for (bool panelShown : {false, true}) {
        SCOPED_TRACE(panelShown ? "panel" : "board");
        panel->SetActive(panelShown);
        const UiTextPicture picture = ReadUiText("q", fixed);
        std::map<std::string, char> keys;
        // Keyed by label, so the same lookup serves the board's Undo and the panel's.
        for (const UiButtonKey& k : picture.buttons) keys[k.label] = k.key;
        EXPECT_EQ(keys["Undo"], 'c');
        // On the board these are Undo and Sound on; in the panel Undo and Collect, as Buy is
        // switched off and gets no key.
        EXPECT_EQ(keys.size(), 2u);
        // Collect starts with the fixed key's letter and takes its next one.
        if (panelShown) {
            EXPECT_EQ(keys["Collect"], 'o');
        }
    }
}

TEST(ChooseKey, TakesTheFirstFreeLetterOfTheLabel) {
    struct Case {
        const char* label;
        const char* taken;
        char key;
    };
    // Letters are tried in label order and in lower case, and signs, digits and blanks are passed
    // over: "+5 moves   100" gives m. An empty label goes straight to the alphabet, where c is the
    // first letter free after a and b. With all 26 taken the result is 0, meaning no key.
    const Case cases[] = {
        {"Collect", "", 'c'},
        {"Collect", "cq", 'o'},
        {"+5 moves   100", "", 'm'},
        {"Sound", "sound", 'a'}, // every letter of the label is taken: the alphabet's first free one
        {"", "ab", 'c'},
        {"Try again", "abcdefghijklmnopqrstuvwxyz", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseKey(c.label, c.taken), c.key) << c.label << " / " << c.taken;
}

} // namespace
