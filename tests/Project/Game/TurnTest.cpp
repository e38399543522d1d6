#include "GameFixture.h"

using Strings = std::vector<std::string>;

namespace {
std::string TwoContainers(const std::string& a, const std::string& b, int match = 3) {
    return LevelJson({{"A", -1.1f, 0, a}, {"B", 1.1f, 0, b}, {"C", 3.3f, 4, "Y"}}, 10, match);
}
} // namespace

class Turn : public GameFixture {};

TEST_F(Turn, MovesTakeTheTopRunCutAtTheFreeRoom) {
    struct Case {
        std::string selected, tapped;
        Strings afterSelected, afterTapped;
        std::vector<int> sounds; // on the second tap
        int moveCountDrop;
    };
    const Case cases[] = {
        {"YRR", "R", {"Yellow"}, {"Red", "Red", "Red"}, {3}, 1},
        {"RR", "", {}, {"Red", "Red"}, {3}, 1},
        {"BR", "RR", {"Blue"}, {"Red", "Red", "Red"}, {3}, 1},
        {"RB", "R", {"Red", "Blue"}, {"Red"}, {4}, 0},  // top colours differ
        {"RR", "BRR", {"Red", "Red"}, {"Blue", "Red", "Red"}, {4}, 0}, // target full, same top colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected + " -> " + c.tapped);
        Start({TwoContainers(c.selected, c.tapped)});
        Tap("A");
        Sounds();
        Tap("B");
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(Balls("A"), c.afterSelected);
        EXPECT_EQ(Balls("B").size(), c.afterTapped.size());
        EXPECT_FALSE(Gm().selected);
        Wait(3);
        EXPECT_EQ(Balls("B"), c.afterTapped.size() == 3 && c.moveCountDrop ? Strings{} : c.afterTapped)
            << "a full one-colour stack clears";
        EXPECT_EQ(Gm().level->moveCount, 10 - c.moveCountDrop);
        session_.Stop();
    }
}

TEST_F(Turn, FirstMovedBallIsTheFormerTopAndTakesTheLowestFreeSlot) {
    Start({TwoContainers("YRR", "R")});
    Tap("A");
    Ref<Ball> top = C("A").balls.back();
    Tap("B");
    ASSERT_EQ(C("B").balls.size(), 3u);
    EXPECT_TRUE(C("B").balls[1] == top);
    EXPECT_TRUE(top->GetTransform().Parent() == C("B").positions[1]);
}

TEST_F(Turn, FeedbackPerPath) {
    Start({LevelJson({{"A", -2.2f, 0, "RR"}, {"B", 0, 0, ""}, {"C", 2.2f, 0, "RBB"}})});
    auto haptics = [&] { return State()["haptics"].get<Strings>(); };
    // Tap on an empty container with nothing selected: the haptic only.
    Tap("B");
    EXPECT_EQ(haptics(), Strings{"light"});
    EXPECT_FALSE(Gm().selected);
    // Select (the click), then tap the same container again: unselect without a sound.
    Tap("A");
    EXPECT_TRUE(Gm().selected == Ref<Container>(C("A")));
    Tap("A");
    Wait(2);
    auto s = State();
    EXPECT_EQ(s["sounds"].get<std::vector<int>>(), std::vector<int>{1});
    EXPECT_EQ(s["haptics"].get<Strings>(), (Strings{"light", "light"}));
    // A full container tapped again after selecting it: refusal sound, unselect.
    Tap("C");
    Tap("C");
    EXPECT_EQ(Sounds(), (std::vector<int>{1, 4}));
    EXPECT_FALSE(Gm().selected);
}

TEST_F(Turn, PressOnEmptySpacePutsTheSelectionBack) {
    Start({TwoContainers("RR", "")});
    Tap("A");
    Wait(1);
    Do("press 300 1850"); // between the moves and the level chips
    EXPECT_FALSE(Gm().selected);
    Wait(1);
    EXPECT_EQ(C("A").balls.back()->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(State()["haptics"].size(), 1u) << "only the lift buzzed";
    EXPECT_EQ(Gm().level->moveCount, 10) << "no move was made";
    // With nothing selected a press on nothing does nothing.
    Do("press 300 1850"); // between the moves and the level chips
    EXPECT_FALSE(Gm().selected);
}

TEST_F(Turn, PressOnAClosedCupShakesItAndSaysWhy) {
    Start({LevelJson({{"A", -1.1f, 0, "BR"}, {"B", 1.1f, 0, "R"}, {"D", -1.1f, 2.5f, "B", "A"}})});
    Tap("B");
    Sounds();
    const Vector3 cup = Gm().cam->WorldToScreenPoint(C("D").GetCollider()->WorldCenter());
    Do("press " + std::to_string(cup.x) + " " + std::to_string(cup.y));
    EXPECT_TRUE(C("D").IsShaking());
    EXPECT_FALSE(C("D").IsTappable()) << "still closed";
    EXPECT_EQ(Ui().refusalCaption->GetText(), UIM::kClosedCaption);
    EXPECT_EQ(Sounds(), std::vector<int>{4});
    EXPECT_FALSE(Gm().selected) << "a refused target ends the selection";
    Wait(2);
    EXPECT_EQ(Balls("D"), Strings{"Blue"});
}

TEST_F(Turn, BusyAndBlockedContainersTakeNoTaps) {
    Start({LevelJson({{"A", -1.1f, 0, "BR"}, {"B", 1.1f, 0, "R"}, {"D", -1.1f, 2.5f, "B", "A"}})});
    EXPECT_FALSE(C("D").IsTappable());
    Tap("A");
    Tap("B");
    EXPECT_TRUE(C("A").processing);
    EXPECT_FALSE(C("A").IsTappable());
    EXPECT_FALSE(C("B").IsTappable());
    Wait(2);
    EXPECT_FALSE(C("A").processing);
    EXPECT_TRUE(C("A").IsTappable());
    EXPECT_TRUE(C("B").IsTappable());
}

TEST_F(Turn, LongStartStackIsRefusedWhenFullAndPassesNothingWhenOver) {
    // matchCount 3 with a start stack of 4: the target holds more than fits.
    Start({LevelJson({{"A", -1.1f, 0, "R"}, {"B", 1.1f, 0, "YRRR"}, {"C", 3.3f, 0, "RRR"}}, 10, 3)});
    Tap("A");
    Sounds();
    Tap("B");
    // Over capacity: the move starts (sound 3) but no ball passes and no move is counted.
    EXPECT_EQ(Sounds(), std::vector<int>{3});
    Wait(2);
    EXPECT_EQ(Balls("A"), Strings{"Red"});
    EXPECT_EQ(C("B").balls.size(), 4u);
    EXPECT_EQ(Gm().level->moveCount, 10);
}
