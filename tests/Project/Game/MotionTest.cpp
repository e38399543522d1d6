/*
 * Plays small boards through the fixture and checks how balls and containers move over time. A
 * level's ball string reads bottom to top, and a container takes three balls here. A test taps a
 * source and then a target, steps frames or waits, and reads positions, counts and sounds from the
 * live scene. Reading the sounds or the state also empties the recorded sounds, so some tests read
 * once just to discard what came before.
 */
#include "GameFixture.h"

using Strings = std::vector<std::string>;

class Motion : public GameFixture {};

TEST_F(Motion, SelectionLiftsTheTopRunFromTheTopDownStaggered) {
    Start({LevelJson({{"A", -1.1f, 0, "YRR"}, {"B", 1.1f, 0, "Y"}})});
    Tap("A");
    // Index 0 is the bottom ball, so in "YRR" y(2) is the top red and y(0) the yellow. The value
    // is local, and a ball at rest reads zero.
    auto y = [&](int i) { return C("A").balls[static_cast<size_t>(i)]->GetTransform().LocalPosition().y; };
    EXPECT_GT(y(2), 0.0f);
    EXPECT_EQ(y(1), 0.0f);
    Frames(4); // 0.075 s after the top ball
    EXPECT_GT(y(1), 0.0f);
    Wait(1);
    // The run rises together until its top ball hovers clear of the rim.
    const Container& a = C("A");
    // The hover height is measured from the container's origin, so where the container stands on
    // the board does not matter.
    const float topBall = a.balls[2]->GetTransform().Position().y - a.GetTransform().Position().y;
    EXPECT_NEAR(topBall, a.liftedTopHeight, 1e-4f);
    EXPECT_GT(a.liftedTopHeight - Config().ballRadius, a.meshes[0]->GetTransform().LocalScale().y) << "the ball's bottom is above the rim";
    // Equal local heights mean both reds rose by the same amount and kept their spacing.
    EXPECT_NEAR(y(1), y(2), 1e-5f);
    EXPECT_EQ(a.balls[1]->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(y(0), 0.0f);
    // A selected container stays tappable and idle, and glows.
    EXPECT_TRUE(C("A").IsTappable());
    EXPECT_FALSE(C("A").processing);
    EXPECT_TRUE(C("A").bottom->GetMaterial()->GetColor() == Container::kSelectedBaseColor);
    EXPECT_TRUE(C("B").bottom->GetMaterial()->GetColor() == Container::kPlayableBaseColor) << "only the selected one";
    Tap("A");
    EXPECT_TRUE(C("A").bottom->GetMaterial()->GetColor() == Container::kPlayableBaseColor) << "put back, it stops glowing";
    EXPECT_TRUE(C("A").meshes[0]->GetMaterial()->GetColor() != Container::kSelectedGlass);
}

TEST_F(Motion, MoveCountDropsOnceAfterTheLastBallsJump) {
    Start({LevelJson({{"A", -1.1f, 0, "YRR"}, {"B", 1.1f, 0, ""}}, 1)});
    Tap("A");
    Tap("B");
    // Two balls: the second jump starts 0.075 s in; the count drops a jump's length later.
    const float drop = 0.075f * 2 + Config().moveInOutDuration[1];
    const int dropFrame = static_cast<int>(drop * 60.0f);
    // At 60 frames a second the 0.15 s part alone is 9 frames. Checking two frames before the
    // computed frame and two after it leaves room for rounding.
    Frames(dropFrame - 2);
    EXPECT_EQ(Gm().level->moveCount, 1);
    Frames(4);
    EXPECT_EQ(Gm().level->moveCount, 0);
    EXPECT_EQ(Ui().moveCountText->GetText(), "0");
    Wait(2);
    EXPECT_EQ(Balls("B"), (Strings{"Red", "Red"}));
    // Read again after everything has settled: a count taken per ball would have gone on to -1.
    EXPECT_EQ(Gm().level->moveCount, 0);
}

TEST_F(Motion, FullOneColourStackPopsBallByBall) {
    Start({LevelJson({{"A", -1.1f, 0, "YR"}, {"B", 1.1f, 0, "RR"}, {"C", 3.3f, 0, "Y"}})});
    Tap("A");
    Tap("B");
    // Discards the sounds of the two taps, so that only the pops remain for the check at the end.
    Sounds();
    std::vector<int> aliveByFrame;
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        int alive = 0;
        // A popped ball leaves a null entry until the whole list empties, so the live entries are
        // counted instead of the list's size.
        for (auto& b : C("B").balls) alive += b ? 1 : 0;
        aliveByFrame.push_back(alive);
    }
    // Three pops 0.1 s (6 frames) apart, then the list empties.
    std::vector<int> popFrames;
    // Records each frame on which fewer balls are alive than on the frame before. The gap between
    // two such frames is the time between pops.
    for (size_t f = 1; f < aliveByFrame.size(); ++f)
        if (aliveByFrame[f] < aliveByFrame[f - 1] || (aliveByFrame[f] == 0 && aliveByFrame[f - 1] == 1)) popFrames.push_back(int(f));
    // Stops the test here if there are too few pops, because the next line reads the first two
    // entries.
    ASSERT_GE(popFrames.size(), 2u);
    EXPECT_NEAR(popFrames[1] - popFrames[0], 6, 1);
    EXPECT_TRUE(C("B").balls.empty());
    EXPECT_EQ(Sounds(), (std::vector<int>{0, 0, 0}));
    // Without canEmpty the container stays, empty and tappable.
    EXPECT_TRUE(C("B").IsTappable());
    EXPECT_EQ(Gm().containers.size(), 3u);
}

TEST_F(Motion, MixedFullStackDoesNotClear) {
    Start({LevelJson({{"A", -1.1f, 0, "YR"}, {"B", 1.1f, 0, "RB"}, {"C", 3.3f, 0, "BR"}})});
    // C's red meets B's blue, so the move is refused. The refusal also ends the selection, which
    // is why the tap on A further down selects A.
    Tap("C");
    Tap("B");
    Wait(2);
    EXPECT_EQ(Balls("B"), (Strings{"Red", "Blue"}));
    Tap("A");
    Tap("C");
    Wait(2);
    // C is full with three balls, but the blue at the bottom keeps it from clearing.
    EXPECT_EQ(Balls("C"), (Strings{"Blue", "Red", "Red"}));
}

TEST_F(Motion, EmptiedCanEmptyContainerShrinksAwayAndFreesTheRowBehind) {
    // A row of three: A in front of B, B in front of C.
    Start({LevelJson({{"A", 0, 0, "R", "", true},
                      {"B", 0, 2.5f, "Y", "A", true},
                      {"C", 0, 5.0f, "B", "B"},
                      {"D", 2.2f, 0, "RR"}})});
    EXPECT_FALSE(C("B").IsTappable());
    // This reference turns false once the container is destroyed, which is how the test sees that
    // A is gone.
    Ref<Container> a = C("A");
    // B's starting depth is where C has to end up after the row moves forward by one place.
    const float bWasAt = C("B").GetTransform().Position().z;
    Tap("A");
    Tap("D");
    Sounds();
    // Sounds and haptics of the taps are dropped here, so the later reading holds only what the
    // motions cause.
    State();
    Wait(2);
    EXPECT_FALSE(a);
    auto s = State();
    // D cleared: three pops; A vanished: sound 7 and a medium haptic.
    auto sounds = s["sounds"].get<std::vector<int>>();
    std::sort(sounds.begin(), sounds.end()); // the two motions overlap in time
    EXPECT_EQ(sounds, (std::vector<int>{0, 0, 0, 7}));
    EXPECT_NE(std::find(s["haptics"].begin(), s["haptics"].end(), "medium"), s["haptics"].end());
    EXPECT_TRUE(C("B").IsTappable());
    EXPECT_FALSE(C("C").IsTappable());
    EXPECT_NEAR(C("B").GetTransform().LocalPosition().z, 0.0f, 1e-4f);
    EXPECT_NEAR(C("C").GetTransform().LocalPosition().z, bWasAt, 1e-4f);
    EXPECT_EQ(C("B").meshes[0]->GetGameObject().ActiveSelf(), true);
    EXPECT_EQ(C("B").meshes[1]->GetGameObject().ActiveSelf(), false);
    EXPECT_TRUE(C("B").bottom->GetMaterial()->GetColor() == Color(0, 0.5f, 0, 1));
}

TEST_F(Motion, ContainerBehindTwoStaysUntilBothVanish) {
    Start({LevelJson({{"A", -1.1f, 0, "R", "", true},
                      {"B", 1.1f, 0, "Y", "", true},
                      {"C", 0, 2.5f, "B", "A,B"},
                      {"D", 3.3f, 0, "RR"},
                      {"E", -3.3f, 0, "YY"}})});
    const float cStands = C("C").GetTransform().Position().z;
    // A's red completes D, and A shrinks away. B still blocks C, so C must neither open nor creep
    // forward yet.
    Tap("A");
    Tap("D");
    Wait(2);
    EXPECT_FALSE(C("C").IsTappable());
    EXPECT_NEAR(C("C").GetTransform().LocalPosition().z, cStands, 1e-4f);
    Tap("B");
    Tap("E");
    Wait(2);
    EXPECT_TRUE(C("C").IsTappable());
}

TEST_F(Motion, SelectingAndUnselectingAFullStartStackClearsIt) {
    Start({LevelJson({{"A", -1.1f, 0, "RRR"}, {"B", 1.1f, 0, "Y"}, {"C", 3.3f, 0, "YY"}})});
    // A starts complete but is not cleared at load. Lifting the stack and putting it back leads to
    // the clear, and costs no move.
    Tap("A");
    Tap("A");
    EXPECT_EQ(Sounds(), (std::vector<int>{1, 4})) << "the click of the lift, then the refusal";
    Wait(2);
    EXPECT_TRUE(C("A").balls.empty());
    EXPECT_EQ(Gm().level->moveCount, 10);
}
