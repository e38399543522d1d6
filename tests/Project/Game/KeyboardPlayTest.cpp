// Playing by keys alone, with the narrator's account of it: the container keys
// tap through the game's own tap (rules and refusals unchanged), letters press
// the buttons they are shown on, Escape backs out, and every step is told in
// words a player who cannot see the board can follow.
#include "GameFixture.h"

#include "Project/Game/KeyboardPlay.h"
#include "Project/Game/Narrator.h"

#include "Platform/Core/Application.h"
#include "Platform/Input/Input.h"
#include "Platform/Scene/Engine.h"

#include <algorithm>

namespace {

class KeyboardPlayTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Narrator::SetListening(true);
    }
    void TearDown() override {
        Narrator::SetListening(false);
        Application::SetCanQuit(false);
        Application::ClearQuitRequest();
        GameFixture::TearDown();
    }
    void Key(const std::string& key) {
        Input::QueueKey(key);
        Frames(2);
    }
    // Everything said since the last call, as one text.
    std::string Said() {
        std::string all;
        for (const std::string& line : Narrator::Take()) all += line + "\n";
        return all;
    }
    bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(KeyboardPlayTest, ALevelPlayedByKeysIsToldStepByStep) {
    Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}, {"C", 3.3f, 0, "YYY"}}, 3)});
    Frames(1);
    std::string said = Said();
    EXPECT_TRUE(Has(said, "Level 1, 3 moves.")) << said;
    EXPECT_TRUE(Has(said, "Tube 1: two red balls from the bottom. Tube 2: one red ball from the bottom.")) << said;

    // Tube 2 onto the full tube 3 is refused, with the reason.
    Key("2");
    EXPECT_TRUE(Gm().selected == Ref<Container>(C("B")));
    Key("3");
    said = Said();
    EXPECT_TRUE(Has(said, "Tube 2: one red ball lifted.")) << said;
    EXPECT_TRUE(Has(said, "Refused: That one is full.")) << said;
    EXPECT_FALSE(Has(said, "put back")) << "a refusal is told once, as a refusal";
    Wait(1);

    // Escape puts a lifted run back.
    Key("1");
    Key("Escape");
    EXPECT_FALSE(Gm().selected);
    EXPECT_TRUE(Has(Said(), "Tube 1: put back.")) << "told";
    Wait(1);
    // Lifting the full yellow tube and putting it back clears it.
    Key("3");
    Key("3");
    Wait(2);
    Said();

    Key("2");
    Key("1");
    Wait(3);
    said = Said();
    EXPECT_TRUE(Has(said, "Moved one red ball from Tube 2 to tube 1.")) << said;
    EXPECT_TRUE(Has(said, "2 moves left.")) << said;
    ASSERT_TRUE(State()["panels"]["win"]);
    EXPECT_TRUE(Has(said, "Level complete, " + std::to_string(Gm().winAmount) + " coins.")) << said;

    // Escape on the win panel collects, as its first button does.
    const int before = Gm().money;
    Key("Escape");
    EXPECT_EQ(Gm().money, before + Gm().winAmount);
}

TEST_F(KeyboardPlayTest, LettersPressTheButtonsTheyAreShownOn) {
    Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}})});
    Frames(1);
    EXPECT_FALSE(Engine::FindObjectOfType<KeyboardPlay>()->KeysShown());
    const int soundsBefore = Preferences::GetInt("Sounds", 1);
    Key("S"); // "Sound"
    EXPECT_TRUE(Engine::FindObjectOfType<KeyboardPlay>()->KeysShown());
    EXPECT_NE(Preferences::GetInt("Sounds", 1), soundsBefore);
    Key("S"); // the same letter while the switch shows "Muted"
    EXPECT_EQ(Preferences::GetInt("Sounds", 1), soundsBefore);
    // Each keyed button shows its letter.
    std::vector<std::string> badges;
    for (const Ref<Text>& text : Engine::FindObjectsOfType<Text>())
        if (text->GetGameObject().Name() == "KeyBadge" && text->GetGameObject().ActiveInHierarchy()) badges.push_back(text->GetText());
    for (const char* letter : {"S", "B", "Y", "H", "R"})
        EXPECT_NE(std::find(badges.begin(), badges.end(), letter), badges.end()) << letter << " among " << ::testing::PrintToString(badges);
    // And each tube its key.
    std::vector<std::string> tubes;
    for (const Ref<Text>& text : Engine::FindObjectsOfType<Text>())
        if (text->GetGameObject().Name() == "TubeKey" && text->GetGameObject().ActiveInHierarchy()) tubes.push_back(text->GetText());
    EXPECT_EQ(tubes, (std::vector<std::string>{"1", "2"}));
}

TEST_F(KeyboardPlayTest, EscapeAsksBeforeItQuitsAndAClosedCupSaysWhy) {
    Application::SetCanQuit(true);
    Start({LevelJson({{"A", -1.1f, 0, "BR"}, {"B", 1.1f, 0, "R"}, {"D", -1.1f, 2.5f, "B", "A"}})});
    Frames(1);
    Said();
    // The closed cup behind gets the last key: the front row's come first.
    Key("3");
    EXPECT_EQ(Ui().refusalCaption->GetText(), UIM::kClosedCaption);
    EXPECT_TRUE(Has(Said(), std::string("Refused: ") + UIM::kClosedCaption));

    Key("Escape");
    EXPECT_FALSE(Application::QuitRequested()) << "the first Escape only asks";
    EXPECT_EQ(Ui().refusalCaption->GetText(), KeyboardPlay::kQuitQuestion);
    Key("Escape");
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(KeyboardPlayTest, TheCloseBoxAsksAsEscapeDoesEvenOverAPanel) {
    Application::SetCanQuit(true);
    Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}}, 1)});
    Frames(1);
    Tap("B");
    Tap("A");
    Wait(4);
    ASSERT_TRUE(Ui().winPanel->ActiveInHierarchy());
    Application::AskToQuit();
    Frames(2);
    EXPECT_FALSE(Application::QuitRequested()) << "the first close only asks";
    EXPECT_TRUE(Ui().winPanel->ActiveInHierarchy()) << "and collects nothing";
    Application::AskToQuit();
    Frames(2);
    EXPECT_TRUE(Application::QuitRequested());
}

} // namespace
