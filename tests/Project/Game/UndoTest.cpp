// Undo as a player reaches it: every kind of change a move makes is taken back
// exactly (compared as board snapshots), from the board and from the lose and
// retry panels, and never halfway.
#include "GameFixture.h"

#include "Project/Game/BoardView.h"
#include "Project/Scripts/Managers/BoardSnapshot.h"

#include "Platform/Core/Application.h"

using Platform::Preferences;

class Undo : public GameFixture {
protected:
    void Settle() {
        for (int i = 0; i < 600 && Gm().Board().AnyProcessing(); ++i) Frames(1);
        Frames(30); // rows stepping forward, lifts and undo's settling end too
    }
    void Move(const std::string& from, const std::string& to) {
        Tap(from);
        Tap(to);
        Settle();
    }
    BoardSnapshot Board() { return Gm().Board(); }
    nlohmann::json LastUndoEvent() {
        nlohmann::json last;
        const nlohmann::json state = State();
        for (auto& e : state["analytics"])
            if (e.value("name", "") == "Undo") last = e;
        return last;
    }
};

TEST_F(Undo, TakesBackEveryKindOfChangeAMoveMakes) {
    struct Case {
        const char* what;
        std::string level;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"a move", LevelJson({{"A", -2.2f, 0, "RB"}, {"B", 0, 0, "B"}, {"C", 2.2f, 0, ""}}), "A", "C"},
        {"a pop", LevelJson({{"A", -2.2f, 0, "RR"}, {"B", 0, 0, "R"}, {"C", 2.2f, 0, "Y"}}), "B", "A"},
        {"a container vanished",
         LevelJson({{"A", -2.2f, 0, "Y", "", true}, {"B", 0, 0, "Y"}, {"C", 2.2f, 0, "R"}}), "A", "B"},
        {"a blocked cup opened",
         LevelJson({{"A", -2.2f, 0, "Y", "", true}, {"D", -2.2f, 2.2f, "R", "A"}, {"B", 0, 0, "Y"}, {"C", 2.2f, 0, "R"}}),
         "A", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::UseMemory();
        Start({c.level});
        Settle();
        const BoardSnapshot before = Board();
        const int money = Gm().money;
        EXPECT_FALSE(Gm().CanUndo()) << "nothing to undo at the start";

        Move(c.from, c.to);
        ASSERT_NE(Board(), before) << Board().Describe();
        EXPECT_EQ(Gm().level->moveCount, 9);
        ASSERT_TRUE(Gm().CanUndo());

        Button("undo");
        Settle();
        EXPECT_EQ(Board(), before) << Board().Describe() << "\nwanted " << before.Describe();
        EXPECT_EQ(Gm().level->moveCount, 10);
        EXPECT_EQ(State()["labels"]["moves"], "10");
        EXPECT_EQ(Gm().money, money);
        EXPECT_EQ(Gm().UndoSteps(), 0u);
        EXPECT_FALSE(Gm().CanUndo());
        const nlohmann::json event = LastUndoEvent();
        EXPECT_EQ(event["level"], 1);
        EXPECT_EQ(event["parameters"]["movesLeft"], 10);

        // Play goes on from the board put back, with the same rule as before.
        Move(c.from, c.to);
        EXPECT_EQ(Gm().level->moveCount, 9);
        session_.Stop();
    }
}

TEST_F(Undo, FromTheLoseAndRetryPanelsPlayGoesOn) {
    struct Case {
        const char* panel;
        std::string level;
        int movesAfter;
    };
    const Case cases[] = {
        // A's blue onto B spends the only move; A and C still match.
        {"lose", LevelJson({{"A", -2.2f, 0, "RB"}, {"B", 0, 0, "B"}, {"C", 2.2f, 0, "R"}}, 1), 0},
        // A's blue onto C leaves three tops that differ, each with one free place.
        {"retry", LevelJson({{"A", -2.2f, 0, "RYB"}, {"B", 0, 0, "YR"}, {"C", 2.2f, 0, "B"}}), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Preferences::UseMemory();
        Start({c.level});
        Settle();
        const BoardSnapshot before = Board();
        const int movesBefore = Gm().level->moveCount;
        Move("A", c.panel == std::string("lose") ? "B" : "C");
        ASSERT_TRUE(State()["panels"][c.panel]) << State().dump();
        EXPECT_EQ(Gm().level->moveCount, c.movesAfter);

        Button("undo");
        Settle();
        const nlohmann::json s = State();
        EXPECT_FALSE(s["panels"][c.panel]);
        EXPECT_FALSE(Gm().IsRoundOver());
        EXPECT_EQ(Board(), before) << Board().Describe();
        EXPECT_EQ(Gm().level->moveCount, movesBefore);
        EXPECT_FALSE(Ui().moveCountText->GetColor() == Color(1, 0, 0, 1)) << "the red of a lost round goes";
        Tap("A");
        EXPECT_TRUE(Gm().selected) << "taps reach the board again";
        session_.Stop();
    }
}

TEST_F(Undo, StepsBackToTheStartAndNoFurther) {
    Start({LevelJson({{"A", -3.3f, 0, "RB"}, {"B", -1.1f, 0, "B"}, {"C", 1.1f, 0, ""}, {"D", 3.3f, 0, "R"}})});
    Settle();
    std::vector<BoardSnapshot> boards{Board()};
    for (auto [from, to] : {std::pair{"A", "C"}, std::pair{"D", "A"}, std::pair{"B", "C"}}) {
        Move(from, to);
        boards.push_back(Board());
    }
    EXPECT_EQ(Gm().UndoSteps(), 3u);
    for (size_t i = boards.size() - 1; i-- > 0;) {
        Button("undo");
        Settle();
        EXPECT_EQ(Board(), boards[i]) << "step " << i << ": " << Board().Describe();
        EXPECT_EQ(Gm().level->moveCount, 10 - static_cast<int>(i));
    }
    EXPECT_FALSE(Gm().CanUndo());
    Button("undo");
    Settle();
    EXPECT_EQ(Board(), boards.front());
}

TEST_F(Undo, WaitsForFlyingBallsPutsLiftedOnesBackAndRefusesTapsWhileItSettles) {
    Start({LevelJson({{"A", -2.2f, 0, "RB"}, {"B", 0, 0, "B"}, {"C", 2.2f, 0, ""}})});
    Settle();
    const BoardSnapshot start = Board();

    // While the balls fly the button does nothing.
    Tap("A");
    Tap("C");
    EXPECT_TRUE(Board().AnyProcessing());
    EXPECT_FALSE(Gm().CanUndo());
    Gm().Undo();
    EXPECT_EQ(Gm().UndoSteps(), 1u);
    Settle();
    const BoardSnapshot moved = Board();
    EXPECT_EQ(Gm().level->moveCount, 9);

    // Lifted balls go back first: nothing spent, nothing taken back.
    Tap("A");
    ASSERT_TRUE(Gm().selected);
    Button("undo");
    Settle();
    EXPECT_FALSE(Gm().selected);
    EXPECT_EQ(Board(), moved);
    EXPECT_EQ(Gm().UndoSteps(), 1u);
    EXPECT_EQ(Gm().level->moveCount, 9);

    // A tap while the board put back settles is refused whole, not half taken.
    Button("undo");
    ASSERT_TRUE(Gm().IsUndoing());
    Tap("A");
    EXPECT_FALSE(Gm().selected);
    Settle();
    EXPECT_EQ(Board(), start);
    Tap("A");
    EXPECT_TRUE(Gm().selected);
}

TEST_F(Undo, AWinIsNotTakenBack) {
    Start({LevelJson({{"A", -1.1f, 0, "R"}, {"B", 1.1f, 0, "RR"}})});
    Tap("A");
    Tap("B");
    // Neither in the moment before the win panel, while the last stack clears...
    EXPECT_FALSE(Gm().CanUndo());
    Gm().Undo();
    Settle();
    Wait(GM::kWinHoldSeconds);
    ASSERT_TRUE(State()["panels"]["win"]);
    // ...nor on it.
    EXPECT_FALSE(Gm().CanUndo());
    Gm().Undo();
    EXPECT_TRUE(State()["panels"]["win"]);
    EXPECT_TRUE(Board().Empty());
}

TEST_F(Undo, KeepsMovesThatWereBought) {
    Start({LevelJson({{"A", -2.2f, 0, "RB"}, {"B", 0, 0, "B"}, {"C", 2.2f, 0, "R"}}, 1)});
    Move("A", "B");
    ASSERT_TRUE(State()["panels"]["lose"]);
    Button("buy-moves");
    EXPECT_EQ(Gm().level->moveCount, 5);
    Button("undo");
    Settle();
    EXPECT_EQ(Gm().level->moveCount, 6) << "the move comes back, the five bought stay";
}

TEST_F(Undo, ContainersKeepTheirIdentityForFrontEndsThroughAnUndo) {
    // The terminal deals its keys by container id: an undo must not re-deal them.
    Start({LevelJson({{"A", -3.3f, 0, "Y", "", true}, {"B", -1.1f, 0, "Y"}, {"C", 1.1f, 0, "RB"}, {"D", 3.3f, 0, ""}})});
    Settle();
    Move("A", "B"); // A vanishes
    const std::vector<BoardContainerView> before = CaptureBoardView();
    Move("C", "D");
    Button("undo");
    Settle();
    const std::vector<BoardContainerView> after = CaptureBoardView();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].id, before[i].id) << before[i].name;
    }
    // Brought back by undo, a vanished container is the one that stood there.
    const uint64_t idOfA = Gm().ContainerId("A");
    Button("undo");
    Settle();
    EXPECT_EQ(CaptureBoardView().front().id, idOfA);
}
