/*
 * Plays rounds to their end and checks what follows: a win once the board is empty, a loss when
 * the moves run out, a retry when no pair can move. Preferences set before the start are what the
 * session loads, and the panels, coins, stored level and analytics are read once the motion is
 * over. The stored level counts from zero, so captions and events show one more. The developer key
 * tests reuse the same fixture with development mode switched on before the session starts.
 */
#include "GameFixture.h"

#include "Platform/Core/Application.h"
#include "Platform/UI/UI.h"

using Strings = std::vector<std::string>;
using Platform::Preferences;

class Outcome : public GameFixture {
protected:
    // Joins each event's kind and level into one word, so a start of level 3 reads "start3". It
    // goes through the state, so it also uses up the sounds recorded until then.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        // The state is kept in a local because the loop walks a part of it. Looping directly over
        // a member of the returned temporary could leave the loop with a dangling reference.
        nlohmann::json state = State();
        for (auto& e : state["analytics"]) out.push_back(e["event"].get<std::string>() + std::to_string(e["level"].get<int>()));
        return out;
    }
};

TEST_F(Outcome, EmptyBoardWinsEvenWithTheLastMoveSpentAndAdvancesTheStoredLevel) {
    Preferences::SetInt("Level", 2);
    Start({LevelJson({{"A", -1.1f, 0, "R"}, {"B", 1.1f, 0, "RR"}}, 1)});
    Tap("A");
    // This spends the only move and completes B's three reds. The empty board has to count before
    // the empty budget does.
    Tap("B");
    Wait(3);
    auto s = State();
    EXPECT_TRUE(s["panels"]["win"]);
    EXPECT_FALSE(s["panels"]["lose"]);
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
    EXPECT_EQ(Events(), (Strings{"start3", "complete3"}));
    EXPECT_TRUE(Gm().IsRoundOver());
}

TEST_F(Outcome, AWinHoldsOnTheClearedBoardBeforeThePanel) {
    Start({LevelJson({{"A", -1.1f, 0, "R"}, {"B", 1.1f, 0, "RR"}})});
    Tap("A");
    Tap("B");
    // Steps one frame at a time, for at most 600 frames or ten seconds, to stop right where the
    // win is found. A plain wait could run past the hold and miss the time without a panel.
    for (int i = 0; i < 600 && !Gm().HasWon(); ++i) Frames(1);
    ASSERT_TRUE(Gm().HasWon());
    const auto now = State();
    EXPECT_NE(std::find(now["sounds"].begin(), now["sounds"].end(), 6), now["sounds"].end()) << "the win sounds at once";
    EXPECT_FALSE(now["panels"]["win"]) << "the cleared board shows first";
    EXPECT_TRUE(Gm().IsRoundOver()) << "and takes no taps meanwhile";
    // The extra tenth of a second keeps the check clear of the exact end of the hold.
    Wait(GM::kWinHoldSeconds + 0.1f);
    EXPECT_TRUE(State()["panels"]["win"]);
}

TEST_F(Outcome, LossOffersMovesOnlyWithEnoughCoins) {
    for (int balance : {99, 100}) {
        SCOPED_TRACE(balance);
        // Switches to an empty store in memory, so nothing saved in the pass with 99 coins reaches
        // the pass with 100.
        Preferences::UseMemory();
        Preferences::SetInt("Money", balance);
        // The move leaves blue in A, two reds in B and blue in C. A could still go onto C, so more
        // moves would help and the lose panel appears instead of retry.
        Start({LevelJson({{"A", -1.1f, 0, "BR"}, {"B", 1.1f, 0, "R"}, {"C", 3.3f, 0, "B"}}, 1)});
        Tap("A");
        Tap("B");
        Wait(3);
        auto s = State();
        ASSERT_TRUE(s["panels"]["lose"]);
        EXPECT_TRUE(Ui().moveCountText->GetColor() == Color(1, 0, 0, 1));
        EXPECT_EQ(Ui().purchaseMoveCountButton->interactable, balance >= 100);
        EXPECT_EQ(Preferences::GetInt("Level", 0), 0);
        EXPECT_EQ(Events(), (Strings{"start1", "fail1"}));
        if (balance == 100) {
            Button("buy-moves");
            // The price is 100 coins, which takes the balance exactly to zero; 99 is one short and
            // leaves the button disabled.
            EXPECT_EQ(Preferences::GetInt("Money"), 0);
            EXPECT_EQ(Gm().level->moveCount, 5);
            EXPECT_TRUE(Ui().moveCountText->GetColor() == Color(1, 1, 1, 1));
            EXPECT_FALSE(State()["panels"]["lose"]);
            EXPECT_FALSE(Gm().IsRoundOver());
            auto events = State()["analytics"];
            EXPECT_EQ(events.back()["name"], "Purchase");
            // Taps work again.
            Tap("C");
            EXPECT_TRUE(Gm().selected);
        }
        // Each pass ends its own session, because the next one changes the store before starting
        // again.
        session_.Stop();
    }
}

TEST_F(Outcome, LastMoveOntoADeadBoardShowsRetryWithoutSellingMoves) {
    // The one move leaves A's blue beside two full stacks: nothing could use more moves.
    Preferences::SetInt("Money", 500);
    Start({LevelJson({{"A", -2.2f, 0, "BR"}, {"B", 0, 0, "YR"}, {"C", 2.2f, 0, "YBY"}}, 1)});
    Tap("A");
    Tap("B");
    Wait(3);
    auto s = State();
    EXPECT_EQ(s["moveCount"], 0);
    EXPECT_TRUE(s["panels"]["retry"]);
    EXPECT_FALSE(s["panels"]["lose"]);
    EXPECT_EQ(Preferences::GetInt("Money"), 500);
    EXPECT_EQ(Events(), (Strings{"start1", "fail1"}));
}

TEST_F(Outcome, DeadEndShowsRetryOnlyWhenNothingMovesAndKeepsTheLevel) {
    // After A's red goes onto B, the tops are Blue, Red, Yellow: no pair can move.
    Start({LevelJson({{"A", -2.2f, 0, "BR"}, {"B", 0, 0, "YR"}, {"C", 2.2f, 0, "RY"}})});
    Tap("A");
    Tap("B");
    // The source is still lowering its ball: no dead end yet.
    Frames(2);
    EXPECT_FALSE(State()["panels"]["retry"]);
    Wait(2);
    EXPECT_TRUE(State()["panels"]["retry"]);
    EXPECT_EQ(Preferences::GetInt("Level", 0), 0);
    EXPECT_EQ(Events(), (Strings{"start1", "fail1"}));
    // Taps after an outcome change nothing.
    EXPECT_EQ(runner_->Execute("tap C").Error(), "the press at container \"C\" lands on \"RetryPanel/Card\"");
    // The runner's own tap is refused while the panel covers C, so the press is sent without that
    // check to show that the board ignores it too.
    PressOver("C");
    EXPECT_FALSE(Gm().selected);
    Button("restart");
    Frames(2);
    EXPECT_FALSE(State()["panels"]["retry"]);
    // Restarting reports a new start of the same level number, as the failure did not advance it.
    EXPECT_EQ(Events().back(), "start1");
}

TEST_F(Outcome, TwoFullTappableContainersWithMatchingTopsAreADeadEnd) {
    // A and B are full with red tops; C's blue and D's yellow have room but no
    // match. The refused tap ends a motion, and the end test finds no way on.
    Start({LevelJson({{"A", -3.3f, 0, "YBR"}, {"B", -1.1f, 0, "BYR"}, {"C", 1.1f, 0, "B"}, {"D", 3.3f, 0, "Y"}})});
    Tap("C");
    Tap("D");
    Wait(2);
    EXPECT_EQ(Balls("C"), Strings{"Blue"});
    EXPECT_TRUE(State()["panels"]["retry"]);
    // The search must not take the two red tops for a move: with three balls each, neither
    // container can receive one.
    EXPECT_FALSE(Gm().CheckGameMoves());
}

TEST_F(Outcome, CollectPaysOnceCountsTheLabelAndReloadsASecondLater) {
    Preferences::SetInt("Money", 10);
    // 3 + 3 + 2 + 1 balls: a reward of 18.
    Start({LevelJson({{"A", -2.2f, 0, "RRR"}, {"B", 0, 0, "YYY"}, {"C", 2.2f, 0, "BB"}, {"D", 4.4f, 0, "B"}}),
           LevelJson({{"A", -1.1f, 0, "R"}, {"B", 1.1f, 0, "Y"}}, 10, 3, "second")});
    // The reward is already known at load, counted from the nine balls on the board.
    EXPECT_EQ(Gm().winAmount, 18);
    EXPECT_EQ(Ui().winAmountText->GetText(), "18");
    // These two stacks start complete, so selecting and unselecting each one clears it without a
    // target.
    for (const char* c : {"A", "B"}) {
        Tap(c);
        Tap(c);
        Wait(2);
    }
    Tap("D");
    Tap("C");
    Wait(3);
    ASSERT_TRUE(State()["panels"]["win"]);
    Button("collect");
    // The stored balance changes at once, 10 + 18 = 28, while the label still has to count up to
    // it.
    EXPECT_EQ(Preferences::GetInt("Money"), 28);
    EXPECT_EQ(Gm().money, 28);
    // The button pays once.
    Button("collect");
    EXPECT_EQ(Preferences::GetInt("Money"), 28);
    EXPECT_FALSE(UI::FindButton("collect")->interactable);
    // Twenty frames are a third of a second, in the middle of the label's count.
    Frames(20);
    int mid = std::stoi(Ui().moneyText->GetText());
    EXPECT_GT(mid, 10);
    EXPECT_LT(mid, 28);
    // Less than a second after the press the label has arrived, but the old level is still loaded.
    Wait(0.5f);
    EXPECT_EQ(Ui().moneyText->GetText(), "28");
    EXPECT_EQ(Gm().level->GetGameObject().Name(), "Level test");
    Wait(0.5f);
    // Reloaded: the next template, the new balance.
    EXPECT_EQ(Gm().level->GetGameObject().Name(), "Level second");
    EXPECT_EQ(Ui().moneyText->GetText(), "28");
    EXPECT_EQ(Ui().levelTexts[0]->GetText(), "Level 2");
}

TEST_F(Outcome, LastMovesClearingWinsInsteadOfALoss) {
    // The source A empties and vanishes before the target's stack has cleared.
    Start({LevelJson({{"A", -1.1f, 0, "R", "", true}, {"B", 1.1f, 0, "RR"}}, 1)});
    // When A has shrunk away the budget is zero and B's reds are still clearing. An end test that
    // looked only at the move count would report a loss here.
    Tap("A");
    Tap("B");
    Wait(3);
    auto s = State();
    EXPECT_TRUE(s["panels"]["win"]);
    EXPECT_FALSE(s["panels"]["lose"]);
    EXPECT_EQ(Events(), (Strings{"start1", "complete1"}));
}

TEST_F(Outcome, SecondEmptyBoardTestDoesNotAdvanceTheLevelAgain) {
    // The last stack clears while the emptied source is still shrinking away:
    // both end tests find the board empty.
    Start({LevelJson({{"A", -1.1f, 0, "R", "", true}, {"B", 1.1f, 0, "RR", "", true}})});
    Tap("A");
    Tap("B");
    Wait(3);
    EXPECT_TRUE(State()["panels"]["win"]);
    // One win takes the level from 0 to 1. A second advance would store 2 and add another complete
    // event.
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
    EXPECT_EQ(Events(), (Strings{"start1", "complete1"}));
}

TEST_F(Outcome, TemplateChoiceWrapsWhileTheShownNumberKeepsCounting) {
    // With three templates, 7 modulo 3 picks index 1, "one", while the caption shows 7 + 1.
    Preferences::SetInt("Level", 7);
    Start({LevelJson({{"A", 0, 0, "R"}}, 10, 3, "zero"), LevelJson({{"A", 0, 0, "R"}}, 10, 3, "one"),
           LevelJson({{"A", 0, 0, "R"}}, 10, 3, "two")});
    EXPECT_EQ(Gm().level->GetGameObject().Name(), "Level one");
    EXPECT_EQ(Ui().levelTexts[0]->GetText(), "Level 8");
    EXPECT_EQ(Events(), Strings{"start8"});
}

// Turns development mode on after the base set-up and before a test starts its session, so the
// keys work from the first frame.
class DeveloperKeys : public Outcome {
protected:
    void SetUp() override {
        Outcome::SetUp();
        development_ = true;
    }
};

TEST_F(DeveloperKeys, MRaisesTheCoinsRDeletesEverythingNAdvances) {
    Preferences::SetInt("Money", 40);
    // Marks the tutorial as done, so that seeing its first prompt again at the end proves the key
    // R erased this entry as well.
    Preferences::SetInt("Tutorial", 1);
    Start({LevelJson({{"A", 0, 0, "R"}}, 10, 3, "zero"), LevelJson({{"A", 0, 0, "R"}}, 10, 3, "one")});
    Do("key M");
    // The key adds 50 coins to the stored 40, and the game's own balance has to follow.
    EXPECT_EQ(Preferences::GetInt("Money"), 90);
    EXPECT_EQ(Gm().money, 90);
    Wait(1);
    EXPECT_EQ(Ui().moneyText->GetText(), "90");
    Do("key N");
    // One frame lets the reload take place before the new level is read.
    Frames(1);
    EXPECT_EQ(Gm().level->GetGameObject().Name(), "Level one");
    EXPECT_EQ(Ui().moneyText->GetText(), "90");
    Do("key R");
    Frames(1);
    // The reload may write other entries into the erased store, so only the balance is required to
    // be gone.
    EXPECT_TRUE(Preferences::All().empty() || !Preferences::HasKey("Money"));
    EXPECT_EQ(Gm().level->GetGameObject().Name(), "Level zero");
    EXPECT_EQ(Gm().money, Config().startMoney);
    EXPECT_TRUE(State()["tutorial"][0]);
}

TEST_F(DeveloperKeys, MCoinsAreNotWrittenOverByTheNextReward) {
    Preferences::SetInt("Money", 40);
    Preferences::SetInt("Tutorial", 1);
    Start({LevelJson({{"A", -1.1f, 0, "R"}, {"B", 1.1f, 0, "RR"}}), LevelJson({{"A", 0, 0, "R"}})});
    const int reward = Gm().winAmount;
    Do("key M");
    Tap("A");
    Tap("B");
    Wait(3);
    Button("collect");
    Wait(2);
    // The reward must be added to the raised balance. Adding it to the 40 read at load would lose
    // the 50 coins.
    EXPECT_EQ(Preferences::GetInt("Money"), 40 + 50 + reward);
    EXPECT_EQ(Gm().money, 40 + 50 + reward);
    EXPECT_EQ(Ui().moneyText->GetText(), std::to_string(40 + 50 + reward));
}

// From the winning move until the win panel shows, the last stack is still
// rising and popping: a press on a button that would change the board or the
// coins then must not throw the win away or charge for it.
TEST_F(Outcome, AWonBoardRefusesRestartAndHintUntilTheRewardIsCollected) {
    struct Case {
        const char* button;
        float after; // seconds after the winning tap
    };
    // The delays place the press right after the winning tap, early in the motion and later in it.
    // Both buttons must be refused in any of these phases.
    const Case cases[] = {{"restart", 0.0f}, {"restart", 0.15f}, {"restart", 0.4f}, {"hint", 0.15f}, {"hint", 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(c.after) + " s");
        Preferences::UseMemory();
        Preferences::SetInt("Money", 200);
        Preferences::SetInt("Tutorial", 1);
        Start({LevelJson({{"A", -2.2f, 0, "R"}, {"B", 0, 0, "RR"}, {"C", 2.2f, 0, ""}}, 10, 3, "zero"),
               LevelJson({{"A", 0, 0, "R"}}, 10, 3, "one")});
        const int reward = Gm().winAmount;
        Tap("A");
        Tap("B");
        // The board counts as won as soon as the winning tap is made, well before the panel shows.
        // This is what lets the game refuse the buttons in between.
        EXPECT_TRUE(Gm().IsBoardWon());
        if (c.after > 0) Wait(c.after);
        ASSERT_FALSE(State()["panels"]["win"]) << "the press comes before the win panel";
        Button(c.button);
        Wait(3);
        EXPECT_TRUE(State()["panels"]["win"]);
        EXPECT_EQ(Preferences::GetInt("Level"), 1);
        EXPECT_EQ(Gm().money, 200) << "nothing charged";
        // A restart that went through would add a second start event, so the list also shows that
        // the level was never reloaded.
        EXPECT_EQ(Events(), (Strings{"start1", "complete1"}));

        Button("collect");
        Wait(2);
        EXPECT_EQ(Gm().level->GetGameObject().Name(), "Level one");
        EXPECT_EQ(Preferences::GetInt("Money"), 200 + reward);
        EXPECT_FALSE(Gm().IsBoardWon()) << "the next level plays";
        session_.Stop();
    }
}

TEST_F(Outcome, DeveloperKeysDoNothingOutsideDevelopmentMode) {
    Preferences::SetInt("Money", 40);
    Start({LevelJson({{"A", 0, 0, "R"}})});
    Do("key M");
    Do("key R");
    // A working M would leave 90, and a working R would remove the entry.
    EXPECT_EQ(Preferences::GetInt("Money"), 40);
}

TEST_F(DeveloperKeys, HLogsTheNextMoveOfAFewestMovesPlay) {
    Start({LevelJson({{"A", -2.2f, 0, "YR"}, {"B", 0, 0, "RR"}, {"C", 2.2f, 0, "YY"}})});
    // The capture has to exist before the key is pressed, since the hint is read from the log.
    Platform::LogCapture log;
    Do("key H");
    EXPECT_TRUE(log.Contains("Hint: A>B")) << (log.Lines().empty() ? "" : log.Lines().back());
    Tap("A");
    Tap("B");
    // The balls are still moving, so there is no settled board to search and the key answers with
    // a request to wait.
    Do("key H");
    EXPECT_TRUE(log.Contains("Hint: wait until the board settles"));
    Wait(2);
    log.Clear();
    // B has cleared and only yellows are left, so A's yellow onto C finishes the board.
    Do("key H");
    EXPECT_TRUE(log.Contains("Hint: A>C")) << (log.Lines().empty() ? "" : log.Lines().back());
}

TEST_F(Outcome, NoNewMoveStartsWhileTheLastMovesMotionEnds) {
    // The one move spends the budget while its emptied source is still shrinking away;
    // C and D could make another move in that half second.
    Start({LevelJson({{"A", -3.3f, 0, "R", "", true}, {"B", -1.1f, 0, ""}, {"C", 1.1f, 0, "Y"}, {"D", 3.3f, 0, "BY"}}, 1)});
    Tap("A");
    Tap("B");
    Wait(0.4f);
    // Both conditions must hold for the taps below to mean anything: the budget is spent, and A's
    // motion is still running.
    ASSERT_EQ(Gm().level->moveCount, 0);
    ASSERT_TRUE(C("A").processing);
    Tap("D");
    Tap("C");
    Wait(2);
    EXPECT_EQ(Balls("C"), Strings{"Yellow"});
    // D's yellow could still go onto C, so this is a loss that more moves could mend and not a
    // dead end.
    EXPECT_TRUE(State()["panels"]["lose"]);
}
