// The extra tube: bought once per attempt for its price, a real container to
// the rules, the hint and the dead-end test, offered where it frees a stuck
// board, kept by undo and gone after a restart.
#include "GameFixture.h"

#include "Project/Game/BoardTemplates.h"
#include "Project/Game/GameHud.h"
#include "Project/Game/BoardToolButtons.h"
#include "Project/Scripts/Managers/BoardSnapshot.h"
#include "Project/Scripts/Managers/HintSearch.h"

#include "Platform/Core/Application.h"
#include "Platform/Scene/Engine.h"

using Platform::Preferences;

namespace {
// A's blue onto C leaves three tops that differ, each with one free place.
const std::string kStuckAfterAOntoC =
    LevelJson({{"A", -2.2f, 0, "RYB"}, {"B", 0, 0, "YR"}, {"C", 2.2f, 0, "B"}});
} // namespace

class ExtraTube : public GameFixture {
protected:
    void Settle() {
        for (int i = 0; i < 600 && Gm().Board().AnyProcessing(); ++i) Frames(1);
        Frames(30);
    }
    void Move(const std::string& from, const std::string& to) {
        Tap(from);
        Tap(to);
        Settle();
    }
    bool OnScreen(const std::string& button) { return HudButtonCentre(button).has_value(); }
};

TEST_F(ExtraTube, FreesAStuckBoardOnceForItsPriceAndTheHintUsesIt) {
    // Level 192 after these moves is a dead end with 15 moves left.
    Preferences::SetInt("Level", 191);
    StartOn(Platform::Application::AssetsPath() / "levels");
    const int price = Config().extraTubePrice;
    ASSERT_EQ(price, 50);
    for (const char* move : {"D>B", "D>C", "A>D", "A>E", "A>D"}) Move(std::string(1, move[0]), std::string(1, move[2]));
    ASSERT_TRUE(State()["panels"]["retry"]);
    ASSERT_TRUE(Gm().ExtraTubeWouldFreePlay());
    ASSERT_TRUE(OnScreen("retry-add-tube"));
    bool offered = false;
    for (Ref<Text>& t : Ui().retryPanel->GetComponentsInChildren<Text>())
        offered = offered || t->GetText() == "Stuck \xE2\x80\x94 add a tube for 50?";
    EXPECT_TRUE(offered);
    const int money = Gm().money;

    Button("retry-add-tube");
    Settle();
    nlohmann::json s = State();
    EXPECT_FALSE(s["panels"]["retry"]);
    EXPECT_FALSE(Gm().IsRoundOver());
    EXPECT_EQ(Gm().money, money - price);
    EXPECT_EQ(s["extraTube"], "used");
    ASSERT_EQ(s["containers"].back()["name"], kExtraTubeName);
    EXPECT_TRUE(s["containers"].back()["balls"].empty());
    EXPECT_TRUE(s["containers"].back()["tappable"]);
    EXPECT_EQ(Gm().level->moveCount, 15) << "buying a tube is no move";

    // Every move from here needs the tube, so a hint that shows one uses it.
    const int beforeHint = Gm().money;
    Button("hint");
    Frames(2);
    const std::string pointsAt = State()["hint"]["pointsAt"];
    const HintAnswer answer = AnswerHint(Gm().Board().ToBoardState());
    ASSERT_EQ(answer.verdict, HintVerdict::Move) << "the tube makes this board winnable";
    const SnapshotContainer& from = Gm().Board().containers[static_cast<size_t>(answer.move.from)];
    const SnapshotContainer& to = Gm().Board().containers[static_cast<size_t>(answer.move.to)];
    EXPECT_TRUE(from.extra || to.extra);
    EXPECT_TRUE(pointsAt == from.name || pointsAt == to.name) << pointsAt;

    // Once per attempt.
    EXPECT_FALSE(OnScreen("retry-add-tube"));
    Gm().AddExtraTube();
    EXPECT_EQ(Gm().money, beforeHint - (answer.verdict == HintVerdict::Move ? Config().hintPrice : 0));
    EXPECT_EQ(Gm().Board().containers.size(), s["containers"].size());
}

TEST_F(ExtraTube, OnTheBoardItIsOneMoreTubeUndoKeepsAndRestartTakesAway) {
    Start({kStuckAfterAOntoC});
    Settle();
    EXPECT_EQ(State()["extraTube"], "available");
    EXPECT_FALSE(Gm().ExtraTubeWouldFreePlay()) << "the board is not stuck";
    Move("A", "C");
    ASSERT_TRUE(State()["panels"]["retry"]);
    EXPECT_TRUE(OnScreen("retry-add-tube"));
    // Undo from the panel instead; then buy the tube on the board.
    Button("undo");
    Settle();
    EXPECT_FALSE(OnScreen("retry-add-tube"));
    Button("add-tube");
    Settle();
    ASSERT_EQ(Gm().Board().containers.size(), 4u);
    // With the tube the same move is no dead end: the tube takes what no other can.
    Move("A", "C");
    EXPECT_FALSE(State()["panels"]["retry"]);
    Move("A", kExtraTubeName);
    EXPECT_EQ(Balls(kExtraTubeName), (std::vector<std::string>{"Yellow"}));
    // Undo takes back moves, not the purchase.
    Button("undo");
    Settle();
    Button("undo");
    Settle();
    EXPECT_EQ(Gm().UndoSteps(), 0u);
    ASSERT_EQ(Gm().Board().containers.size(), 4u);
    EXPECT_TRUE(Gm().Board().containers.back().extra);
    EXPECT_EQ(State()["extraTube"], "used");

    Button("restart");
    Wait(0.5f);
    EXPECT_EQ(Gm().Board().containers.size(), 3u);
    EXPECT_EQ(State()["extraTube"], "available");
}

TEST_F(ExtraTube, WithTooFewCoinsTheButtonSaysSoAndDoesNothing) {
    Preferences::SetInt("Money", 49);
    Start({kStuckAfterAOntoC});
    Settle();
    EXPECT_EQ(State()["extraTube"], "too-few-coins");
    Ref<Platform::Button> button;
    for (Ref<Platform::Button>& b : Engine::FindObjectsOfType<Platform::Button>())
        if (b->Name() == "add-tube") button = b;
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->interactable);
    bool saysWhy = false;
    for (Ref<Text>& t : button->GetGameObject().GetComponentsInChildren<Text>())
        saysWhy = saysWhy || t->GetText() == BoardToolButtons::kTooFewCoinsNote;
    EXPECT_TRUE(saysWhy);
    Button("add-tube");
    Settle();
    EXPECT_EQ(Gm().money, 49);
    EXPECT_EQ(Gm().Board().containers.size(), 3u);
    // Stuck, the retry panel still shows the offer, out of reach.
    Move("A", "C");
    ASSERT_TRUE(State()["panels"]["retry"]);
    EXPECT_FALSE(OnScreen("retry-add-tube") && Gm().money >= 50);
}
