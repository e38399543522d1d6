// The moves label warns once three or fewer moves remain, and the red of a lost
// level stays red.
#include "GameFixture.h"

namespace {
const Platform::Color kWhite(1, 1, 1, 1);
const Platform::Color kRed(1, 0, 0, 1);
} // namespace

class MoveLabel : public GameFixture {};

TEST_F(MoveLabel, WarnsFromThreeMovesLeftUntilTheLevelIsLost) {
    // Reds shuttle between the two empty containers: nothing ever clears.
    Start({LevelJson({{"A", -2.2f, 0, "YR"}, {"B", 0, 0, ""}, {"C", 2.2f, 0, ""}}, 5)});
    EXPECT_TRUE(Ui().moveCountText->GetColor() == kWhite) << "five moves left: no warning";
    const char* moves[][2] = {{"A", "B"}, {"B", "C"}, {"C", "B"}, {"B", "C"}, {"C", "B"}};
    for (int i = 0; i < 5; ++i) {
        Tap(moves[i][0]);
        Tap(moves[i][1]);
        Wait(2);
        const int left = 4 - i;
        SCOPED_TRACE(left);
        ASSERT_EQ(Ui().moveCountText->GetText(), std::to_string(left));
        const Platform::Color c = Ui().moveCountText->GetColor();
        if (left > 3) EXPECT_TRUE(c == kWhite);
        else if (left > 0) EXPECT_TRUE(c != kWhite && c != kRed) << "a warning colour of its own";
        else EXPECT_TRUE(c == kRed) << "the lost level's red";
    }
    ASSERT_TRUE(State()["panels"]["lose"]);
    Button("buy-moves");
    EXPECT_EQ(Ui().moveCountText->GetText(), "5");
    EXPECT_TRUE(Ui().moveCountText->GetColor() == kWhite) << "bought moves above the threshold: no warning";
}

TEST_F(MoveLabel, ALevelStartingWithFewMovesWarnsAtOnce) {
    Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}}, 2)});
    const Platform::Color c = Ui().moveCountText->GetColor();
    EXPECT_TRUE(c != kWhite && c != kRed);
}
