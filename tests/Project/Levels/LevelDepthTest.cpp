/*
 * Checks the numbers that describe how hard a board is at a given budget. MeasureDepth explores
 * one budget and MeasureBudgets a run of them at once, so the two are held against each other, and
 * against the fewest moves that Solve finds. Small boards with known answers cover the extremes:
 * no wrong move at all, and an exploration stopped by its limit.
 */
#include "LevelBuilder.h"

#include "Project/Levels/LevelDepth.h"
#include "Project/Levels/Solver.h"

#include <gtest/gtest.h>

using namespace Levels;
using namespace LevelsTest;

namespace {

TEST(LevelDepth, MilliLog2IsExactAtPowersAndCloseBetween) {
    struct Case {
        uint32_t n;
        int milli;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1000}, {3, 1585}, {8, 3000}, {10, 3322}, {1000, 9966}, {65536, 16000}};
    // The result is log2 in thousandths, with 0 for an input of 0. For 3 it is 1.58496, so 1585,
    // and a difference of 1 is allowed for rounding.
    for (const Case& c : cases) EXPECT_NEAR(MilliLog2(c.n), c.milli, 1) << c.n;
}

// Three colours mixed over four tubes: several ways to win, more to go wrong.
LevelData Mixed() { return MakeLevel(3, 0, {{"A", "RBY"}, {"B", "YRB"}, {"C", "BYR"}, {"D", ""}, {"E", ""}}); }

TEST(LevelDepth, EveryBudgetFromOneGraphMatchesItsOwnExploration) {
    LevelData level = Mixed();
    // Mixed sets a budget of 0, yet the shortest win is still found, so Solve does not stop at the
    // budget here.
    const int fewest = Solve(level).fewestMoves;
    ASSERT_GT(fewest, 3);
    level.moveCount = fewest + 3;
    const std::vector<DepthMeasure> range = MeasureBudgets(BoardState::FromLevel(level), fewest - 1);
    // The range runs from fewest - 1 up to the level's own budget of fewest + 3, both included. If
    // fewest were 6, that would be budgets 5 to 9, with range[k] for budget 5 + k.
    ASSERT_EQ(range.size(), 5u);
    EXPECT_FALSE(range[0].winnable); // one move short
    // A dead board is one that can no longer be won, so without a winning line all reachable
    // boards are dead.
    EXPECT_EQ(range[0].dead, range[0].reachable);
    for (size_t k = 1; k < range.size(); ++k) {
        LevelData alone = level;
        alone.moveCount = fewest - 1 + static_cast<int>(k);
        DepthOptions options;
        // The simulated games are not compared here, so none are played.
        options.plays = 0;
        const DepthMeasure single = MeasureDepth(BoardState::FromLevel(alone), options);
        SCOPED_TRACE(alone.moveCount);
        EXPECT_TRUE(range[k].winnable);
        EXPECT_EQ(range[k].fewestMoves, fewest);
        EXPECT_EQ(range[k].reachable, single.reachable);
        EXPECT_EQ(range[k].dead, single.dead);
        EXPECT_EQ(range[k].choiceMilliBits, single.choiceMilliBits);
        EXPECT_EQ(range[k].forcedMoves, single.forcedMoves);
        // A looser budget reaches more and forgives more.
        if (k > 1) {
            // The comparison starts at k = 2 because range[0] cannot be won and its figures would
            // not fit the trend.
            EXPECT_GE(range[k].reachable, range[k - 1].reachable);
            EXPECT_LE(range[k].DeadEndShare(), range[k - 1].DeadEndShare());
            EXPECT_LE(range[k].choiceMilliBits, range[k - 1].choiceMilliBits);
        }
    }
    EXPECT_GT(range[1].choiceMilliBits, 0);
    EXPECT_GT(range[1].dead, 0u);
}

TEST(LevelDepth, ABoardWithOnlyGoodMovesCostsNoBitsAndPlayersWinIt) {
    // Whatever goes where, red meets red.
    LevelData level = MakeLevel(3, 2, {{"A", "RR"}, {"B", "R"}});
    const DepthMeasure measure = MeasureDepth(BoardState::FromLevel(level));
    EXPECT_TRUE(measure.winnable);
    EXPECT_EQ(measure.reachable, 1u);
    EXPECT_EQ(measure.dead, 0u);
    EXPECT_EQ(measure.choiceMilliBits, 0);
    // Both kinds of simulated player must win all their games, since there is no wrong move to
    // pick.
    EXPECT_EQ(measure.greedyWins, measure.plays);
    EXPECT_EQ(measure.lookaheadWins, measure.plays);
}

TEST(LevelDepth, TheBoardLimitMarksWhatItCutShort) {
    LevelData level = Mixed();
    level.moveCount = 12;
    DepthOptions options;
    options.maxBoards = 50;
    const DepthMeasure measure = MeasureDepth(BoardState::FromLevel(level), options);
    EXPECT_FALSE(measure.complete);
    const std::vector<DepthMeasure> range = MeasureBudgets(BoardState::FromLevel(level), 1, options);
    // Five tubes give at most 25 pairs of from and to, so a budget of 1 stays under the limit of
    // 50 boards. Only the larger budgets are cut short, and the mark is kept for each budget
    // separately.
    EXPECT_TRUE(range.front().complete);
    EXPECT_FALSE(range.back().complete);
}

} // namespace
