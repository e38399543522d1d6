#include "ReferenceGame.h"

#include "Platform/Core/Application.h"
#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/LevelMeasure.h"
#include "Project/Levels/SolutionReplay.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Levels;
using namespace LevelsTest;

namespace {

// Proving every level winnable within its budget is the job of the levels
// check that `make test` runs; these tests hold the set to its other promises.
class ShippedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto set = LoadLevelSet(Platform::Application::AssetsPath() / "levels", &warnings_);
        if (set) levels_ = std::move(*set);
        else error_ = set.Error();
    }
    static int MovesOf(const LevelData& level) {
        int moves = 0;
        for (const LevelMove& move : *level.solution) moves += move.from != move.to ? 1 : 0;
        return moves;
    }

    static inline std::vector<LevelData> levels_;
    static inline std::string error_;
    static inline std::vector<std::string> warnings_;
};

TEST_F(ShippedLevels, LoadCleanlyInFileNameOrder) {
    ASSERT_EQ(error_, "");
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    ASSERT_GE(levels_.size(), 200u);
    for (size_t i = 0; i < levels_.size(); ++i) {
        std::string expected = std::to_string(i + 1);
        expected = std::string(expected.size() < 3 ? 3 - expected.size() : 0, '0') + expected + ".json";
        EXPECT_EQ(std::filesystem::path(levels_[i].source).filename().string(), expected);
    }
}

TEST_F(ShippedLevels, EachCarriesAPlayThatWinsWithinItsBudget) {
    for (const LevelData& level : levels_) {
        SCOPED_TRACE(level.source);
        ASSERT_TRUE(level.solution.has_value());
        ReplayReport replay = ReplaySolution(level, *level.solution);
        EXPECT_TRUE(replay.won && replay.problem.empty()) << replay.problem;

        // And through the separate literal model of the taps, as the game plays it.
        RefGame game(level);
        for (const LevelMove& move : *level.solution) game.TapPair(move.from, move.to);
        EXPECT_EQ(game.State(), RoundState::Won);
        EXPECT_GE(game.MovesLeft(), 0);
    }
}

TEST_F(ShippedLevels, EveryContainerIsOnScreen) {
    for (const LevelData& level : levels_) {
        std::string problem;
        EXPECT_TRUE(BoardFits(level, &problem)) << level.source << ": " << problem;
    }
}

TEST_F(ShippedLevels, StartTinyAndUseEveryFeature) {
    ASSERT_GE(levels_.size(), 200u);
    EXPECT_LE(MovesOf(levels_[0]), 2);
    int rows = 0, vanishing = 0, matchThree = 0, matchFour = 0, tight = 0, loose = 0, behindTwo = 0;
    for (const LevelData& level : levels_) {
        rows += RowDepth(level) >= 2;
        matchThree += level.matchCount == 3;
        matchFour += level.matchCount == 4;
        tight += level.moveCount == MovesOf(level);
        loose += level.moveCount - MovesOf(level) >= 3;
        bool anyVanishing = false, anyBehindTwo = false;
        for (const ContainerData& container : level.containers) {
            anyVanishing |= container.canEmpty;
            anyBehindTwo |= container.blockers.size() >= 2;
        }
        vanishing += anyVanishing;
        behindTwo += anyBehindTwo;
    }
    EXPECT_GE(rows, 50);
    EXPECT_GE(vanishing, 50);
    EXPECT_GE(matchThree, 50);
    EXPECT_GE(matchFour, 30);
    EXPECT_GE(tight, 10);
    EXPECT_GE(loose, 50);
    EXPECT_GE(behindTwo, 5);
}

TEST_F(ShippedLevels, GrowLongerQuarterByQuarter) {
    const size_t quarter = levels_.size() / 4;
    ASSERT_GT(quarter, 0u);
    double previous = 0;
    for (size_t q = 0; q < 4; ++q) {
        double sum = 0;
        for (size_t i = q * quarter; i < (q + 1) * quarter; ++i) sum += MovesOf(levels_[i]);
        double mean = sum / static_cast<double>(quarter);
        EXPECT_GT(mean, previous) << "quarter " << q + 1;
        previous = mean;
    }
}

} // namespace
