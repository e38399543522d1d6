// The board as a front-end that draws it itself sees it.
#include "GameFixture.h"

#include "Project/Game/BoardView.h"

namespace {

const BoardContainerView& Named(const std::vector<BoardContainerView>& board, const std::string& name) {
    for (const BoardContainerView& c : board)
        if (c.name == name) return c;
    throw std::runtime_error("no container " + name + " in the view");
}

std::vector<std::string> Colours(const BoardContainerView& c) {
    std::vector<std::string> out;
    for (const BoardBallView& b : c.balls) out.push_back(b.colourName);
    return out;
}

} // namespace

TEST_F(GameFixture, BoardViewShowsStacksLooksSelectionAndWhatIsLeftAfterAContainerVanishes) {
    EXPECT_TRUE(CaptureBoardView().empty()); // no level yet
    Start({LevelJson({{"A", -1.1f, 0, "R", "", true}, {"B", 1.1f, 0, "YRR"}, {"C", 0, 2.5f, "B", "A"}})});

    auto board = CaptureBoardView();
    ASSERT_EQ(board.size(), 3u);
    for (size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board[i].index, i);
        EXPECT_TRUE(board[i].screenPoint) << board[i].name;
    }
    EXPECT_EQ(Colours(Named(board, "B")), (std::vector<std::string>{"Yellow", "Red", "Red"}));
    EXPECT_EQ(Named(board, "B").slots, 3);
    EXPECT_FALSE(Named(board, "A").blocked);
    EXPECT_TRUE(Named(board, "C").blocked);
    for (const BoardBallView& b : Named(board, "B").balls) EXPECT_LT(b.offsetFromSlot.Magnitude(), 1e-4f);

    Tap("B");
    Wait(1);
    board = CaptureBoardView();
    EXPECT_TRUE(Named(board, "B").selected);
    EXPECT_FALSE(Named(board, "A").selected);
    // The lifted run stands above its slots; the ball below stays put.
    const auto& lifted = Named(board, "B").balls;
    EXPECT_LT(lifted[0].offsetFromSlot.y, 0.1f);
    EXPECT_GT(lifted[2].offsetFromSlot.y, 0.5f);

    // A's red goes onto B's reds: B clears, A empties and vanishes, C is free.
    Tap("A");
    Tap("B");
    Wait(3);
    board = CaptureBoardView();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(Named(board, "B").index, 0u);
    EXPECT_EQ(Named(board, "C").index, 1u);
    EXPECT_FALSE(Named(board, "C").blocked);
    EXPECT_EQ(Colours(Named(board, "C")), (std::vector<std::string>{"Blue"}));
}
