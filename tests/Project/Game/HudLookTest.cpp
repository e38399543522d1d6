// What the player reads on the HUD: every label stands out from what is behind
// it (a contrast of at least 4.5:1, computed from the HUD's own colours), the
// developer tools stay off the HUD on every phone and tablet shape, and the
// buy button says plainly when the coins do not reach.
#include "GameFixture.h"

#include "Project/Game/BuyButtonLook.h"

#include "Platform/Components/Camera.h"
#include "Platform/Gui/HeadlessGuiBackend.h"
#include "Platform/Input/Screen.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ControlLook.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UI.h"
#include "Tessaro/Debugging/GUIDebugger.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
float RelativeLuminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(Color top, Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

// Images that fill their rectangle (cards, chips, buttons, dim layers), as
// opposed to icons and effects drawn inside theirs.
bool FillsItsRect(const Image& image) {
    return image.effect == Image::Effect::None && (image.sprite.empty() || image.sprite == "rounded");
}

bool IsAncestorOf(const GameObject& ancestor, const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->ParentPtr())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

// Every label on screen whose text contrasts less than 4.5:1 with the colour
// behind it, as "name: ratio". Behind a label are the filling images drawn
// before it under its centre, laid over the scene's background; a label that a
// later filling image covers (a panel's dim layer) is not meant to be read.
std::vector<std::string> LowContrastLabels(Color scene) {
    const std::vector<UIDrawItem> items = UI::CollectDrawList();
    std::vector<std::string> problems;
    for (size_t i = 0; i < items.size(); ++i) {
        const Text* text = items[i].graphic.As<Text>().Get();
        if (!text || text->PlainText().find_first_not_of(" \n") == std::string::npos) continue;
        const Vector2 centre = items[i].bounds.Center();
        bool covered = false;
        for (size_t j = i + 1; j < items.size() && !covered; ++j) {
            const Image* image = items[j].graphic.As<Image>().Get();
            covered = image && FillsItsRect(*image) && image->GetColor().a > 0.05f && items[j].bounds.Contains(centre) &&
                      !IsAncestorOf(image->GetGameObject(), text->GetGameObject());
        }
        if (covered) continue;
        Color behind = scene;
        for (size_t j = 0; j < i; ++j) {
            const Image* image = items[j].graphic.As<Image>().Get();
            if (!image || !FillsItsRect(*image) || !items[j].bounds.Contains(centre)) continue;
            behind = Over(items[j].interactable ? image->GetColor() : DisabledLook(image->GetColor()), behind);
        }
        for (const TextRun& run : text->Runs()) {
            const Color ink = items[i].interactable ? run.style.color : DisabledLook(run.style.color);
            const float ratio = ContrastRatio(Over(ink, behind), behind);
            if (ratio < 4.5f) problems.push_back(text->GetGameObject().Name() + " \"" + text->PlainText() + "\": " + std::to_string(ratio));
        }
    }
    return problems;
}

class HudLook : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        development_ = true;
    }

    // The brightest the scene's background gets behind the HUD: the camera's
    // colour lightened as the renderer lights the top of the screen, a little more.
    Color SceneBackground() {
        Color c = Gm().cam->backgroundColor;
        return {std::min(1.0f, c.r * 1.5f + 0.05f), std::min(1.0f, c.g * 1.5f + 0.05f), std::min(1.0f, c.b * 1.5f + 0.08f), 1.0f};
    }

    // A board where any move may be wasted: A's balls go back and forth between D and E.
    void StartWastefulBoard(int moves) {
        Start({LevelJson({{"A", -1.6f, 0, "RB"}, {"D", 0, 0, ""}, {"E", 1.6f, 0, ""}}, moves)});
    }
    void RunOutOfMoves() {
        Tap("A");
        Tap("D");
        Wait(1.5f);
        ASSERT_TRUE(State()["panels"]["lose"].get<bool>());
    }
    // One move wins: B's red joins A's two.
    void WinInOneMove() {
        Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}})});
        Tap("B");
        Tap("A");
        Wait(2.0f);
        ASSERT_TRUE(State()["panels"]["win"].get<bool>());
    }
    Ref<Platform::Button> BuyButton() { return Ui().purchaseMoveCountButton; }
    std::string BuyCaption() {
        Ref<Text> caption = BuyButton()->GetGameObject().GetComponentInChildren<Text>();
        return caption ? caption->GetText() : "<none>";
    }
};

TEST_F(HudLook, EveryLabelHasContrastInEveryScreenOfTheGame) {
    struct Case {
        const char* name;
        int money;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"first prompt", 100, [this] { StartWastefulBoard(1); }},
        {"second prompt", 100, [this] {
             StartWastefulBoard(1);
             Tap("A");
         }},
        {"options off", 100, [this] {
             StartWastefulBoard(1);
             for (const char* name : {"sound", "vibration", "symbols"}) Button(name);
         }},
        {"lose panel, coins enough", 100, [this] {
             StartWastefulBoard(1);
             RunOutOfMoves();
         }},
        {"lose panel, too few coins", 40, [this] {
             StartWastefulBoard(1);
             RunOutOfMoves();
         }},
        {"win panel", 100, [this] { WinInOneMove(); }},
        {"debug panel", 100, [this] {
             StartWastefulBoard(1);
             Button("debug-open");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::SetInt("Money", c.money);
        c.reach();
        Frames(2);
        EXPECT_EQ(LowContrastLabels(SceneBackground()), std::vector<std::string>{});
        session_.Stop();
        Preferences::UseMemory();
    }
}

TEST_F(HudLook, TheWinPanelShowsTheRewardWithACoin) {
    WinInOneMove();
    bool coinShown = false;
    for (const UIDrawItem& item : UI::CollectDrawList())
        if (const Image* image = item.graphic.As<Image>().Get())
            coinShown = coinShown || (image->sprite == "coin" && IsAncestorOf(*Ui().winPanel, image->GetGameObject()));
    EXPECT_TRUE(coinShown);
}

TEST_F(HudLook, TheBuyButtonSaysWhenTheCoinsDoNotReach) {
    struct Case {
        int money;
        bool usable;
        std::string caption;
    };
    for (const Case& c : {Case{100, true, "+5 moves   100"}, Case{99, false, BuyButtonLook::kTooPoorCaption},
                          Case{0, false, BuyButtonLook::kTooPoorCaption}}) {
        SCOPED_TRACE(c.money);
        Preferences::SetInt("Money", c.money);
        StartWastefulBoard(1);
        RunOutOfMoves();
        Frames(1);
        EXPECT_EQ(BuyButton()->interactable, c.usable);
        EXPECT_EQ(BuyCaption(), c.caption);
        const Color face = BuyButton()->GetComponent<Image>()->GetColor();
        const float spread = std::max({face.r, face.g, face.b}) - std::min({face.r, face.g, face.b});
        if (c.usable) EXPECT_GT(spread, 0.3f) << "a live button keeps its colour";
        else EXPECT_LT(spread, 0.1f) << "a button that cannot be used turns grey";

        Button("buy-moves");
        EXPECT_EQ(Gm().level->moveCount, c.usable ? 5 : 0);
        EXPECT_EQ(State()["panels"]["lose"].get<bool>(), !c.usable) << "the panel stays while the press could not buy";
        session_.Stop();
        Preferences::UseMemory();
    }
}

// Screen rectangles (origin bottom left) of what the HUD's canvas shows at its
// top level, result panels aside (hidden here).
std::vector<std::pair<std::string, Rect>> HudChips() {
    std::vector<std::pair<std::string, Rect>> pieces;
    for (const UIDrawItem& item : UI::CollectDrawList()) {
        const Canvas* canvas = item.canvas.Get();
        if (!canvas || canvas->GetGameObject().Name() != "HUD") continue;
        const GameObject& object = item.graphic->GetGameObject();
        Ref<Transform> parent = object.GetTransform().Parent();
        if (!parent || &parent->GetGameObject() != &canvas->GetGameObject() || object.Name() == "InputPanel") continue;
        pieces.emplace_back(object.Name(), item.bounds);
    }
    return pieces;
}

TEST_F(HudLook, DeveloperToolsCoverNothingOfTheHudFromTallPhonesToTablets) {
    auto gui = std::make_shared<HeadlessGuiBackend>(true);
    ScopedGuiBackend scope(gui);
    Start({LevelJson({{"A", -1.1f, 0, "YRR"}, {"B", 1.1f, 0, "R"}})});
    struct ScreenCase {
        const char* name;
        int width, height;
    };
    for (const ScreenCase& screen : {ScreenCase{"9:21", 1080, 2520}, ScreenCase{"9:20", 432, 960}, ScreenCase{"9:16", 1080, 1920},
                                     ScreenCase{"small 9:16", 540, 960}, ScreenCase{"3:4", 1536, 2048}}) {
        SCOPED_TRACE(screen.name);
        Screen::SetSize(screen.width, screen.height);
        Frames(2);
        Tessaro::GUIDebugger& values = Tessaro::GUIDebugger::Instance();
        if (!values.IsOpened()) {
            const Rect button = values.ButtonRect();
            gui->Click(button.Center());
            Frames(2);
        }
        ASSERT_TRUE(values.IsOpened());

        std::vector<std::pair<std::string, Rect>> tools;
        for (const UIDrawItem& item : UI::CollectDrawList()) {
            const Canvas* canvas = item.canvas.Get();
            if (canvas && canvas->GetGameObject().Name() == "DevTools") tools.emplace_back(item.graphic->GetGameObject().Name(), item.bounds);
        }
        for (const GuiRecord& record : gui->LastPass()) {
            const Rect& r = record.rect; // the GUI's origin is the top left
            tools.emplace_back("value list " + record.content.text,
                               Rect(r.x, static_cast<float>(screen.height) - r.y - r.height, r.width, r.height));
        }
        ASSERT_GE(tools.size(), 6u) << "the strip, its chips and the open value list";
        const auto hud = HudChips();
        ASSERT_FALSE(hud.empty());
        for (const auto& [tool, toolRect] : tools) {
            EXPECT_TRUE(toolRect.XMin() >= 0 && toolRect.YMin() >= 0 && toolRect.XMax() <= static_cast<float>(screen.width) && toolRect.YMax() <= static_cast<float>(screen.height))
                << tool << " leaves the screen";
            for (const auto& [chip, chipRect] : hud) EXPECT_FALSE(toolRect.Overlaps(chipRect)) << tool << " covers " << chip;
        }
    }
}

} // namespace
