/*
 * Checks the levels in the assets folder and their index against the solver's code and the
 * reference game. The levels are loaded once for a suite into static members that its tests share,
 * and a load error is kept as text for a test to report. Stored plays are run through two separate
 * models of the rules, while other tests look at framing, the order in which features first
 * appear, and how often they occur. The index tests build on the same loaded levels, match entries
 * to them by position, and then judge the difficulty curve from the index figures alone.
 */
#include "ReferenceGame.h"

#include "Platform/Core/Application.h"
#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/Generator.h"
#include "Project/Levels/LevelCanonical.h"
#include "Project/Levels/LevelDepth.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/LevelIndex.h"
#include "Project/Levels/LevelMeasure.h"
#include "Project/Levels/SolutionReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace Levels;
using namespace LevelsTest;

namespace {

// Proving every level winnable within its budget is the job of the levels
// check that `make test` runs; these tests hold the set to its other promises.
class ShippedLevels : public ::testing::Test {
protected:
    // gtest runs this once before the suite's first test. A failed load leaves levels_ empty and
    // its reason in error_.
    static void SetUpTestSuite() {
        auto set = LoadLevelSet(Platform::Application::AssetsPath() / "levels", &warnings_);
        if (set) levels_ = std::move(*set);
        else error_ = set.Error();
    }
    // Counts the moves a stored play spends. A pair that taps one container twice is a free clear
    // and costs nothing, so 0>1, 2>2, 0>2 counts as 2. The level must carry a solution, since the
    // optional is read unchecked.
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
    // The message after << is evaluated only on failure, so front() is not reached when the list
    // is empty.
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    ASSERT_GE(levels_.size(), 1000u);
    for (size_t i = 0; i < levels_.size(); ++i)
        EXPECT_EQ(std::filesystem::path(levels_[i].source).filename().string(), LevelFileName(static_cast<int>(i), static_cast<int>(levels_.size())));
}

TEST_F(ShippedLevels, EachCarriesAPlayThatWinsWithinItsBudget) {
    for (const LevelData& level : levels_) {
        SCOPED_TRACE(level.source);
        // Fatal, because the lines below dereference the solution.
        ASSERT_TRUE(level.solution.has_value());
        // The replay reports actions left over after the win as a problem, so an empty problem
        // also means the play stops at its winning action.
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

// What a level brings in, for the lessons of the first levels.
struct Features {
    bool thirdColour = false, blockedCup = false, vanishingTube = false, stackOfFour = false, secondRow = false;
};

// Finds which features a level shows from its starting layout alone. A container that can vanish
// counts as a vanishing tube only if it blocks no other: when A can vanish and stands before B,
// the pair gives a blocked cup and no vanishing tube.
Features FeaturesOf(const LevelData& level) {
    Features f;
    std::set<BallColor> colours;
    std::vector<bool> inFront(level.containers.size(), false);
    for (const ContainerData& c : level.containers)
        for (int blocker : c.blockers) inFront[static_cast<size_t>(blocker)] = true;
    for (size_t i = 0; i < level.containers.size(); ++i) {
        const ContainerData& c = level.containers[i];
        colours.insert(c.startTypes.begin(), c.startTypes.end());
        f.blockedCup |= !c.blockers.empty();
        f.vanishingTube |= c.canEmpty && !inFront[i];
        // A blocked container does not count here, whatever its position; the second row needs one
        // that is open from the start.
        f.secondRow |= c.blockers.empty() && c.position[2] > 0;
    }
    f.thirdColour = colours.size() >= 3;
    f.stackOfFour = level.matchCount >= 4;
    return f;
}

TEST_F(ShippedLevels, TheFirstThirtyTeachOneThingAtATimeAndShareNoLayout) {
    ASSERT_GE(levels_.size(), 30u);
    EXPECT_LE(MovesOf(levels_[0]), 2);
    struct Lesson {
        const char* what;
        // A pointer to member lets one loop read a different flag for each lesson.
        bool Features::*feature;
        int byLevel;
    };
    const Lesson lessons[] = {
        {"a third colour", &Features::thirdColour, 5},   {"a blocked cup", &Features::blockedCup, 8},
        {"a vanishing tube", &Features::vanishingTube, 12}, {"a stack of four", &Features::stackOfFour, 20},
        {"a second row", &Features::secondRow, 30},
    };
    std::set<int> firstLevels;
    for (const Lesson& lesson : lessons) {
        int first = 0;
        // Levels are numbered from 1 here, so 0 can mean that the feature was not found, and the
        // search stops at its first appearance.
        for (int n = 1; n <= 30 && first == 0; ++n)
            if (FeaturesOf(levels_[static_cast<size_t>(n - 1)]).*lesson.feature) first = n;
        EXPECT_GT(first, 0) << lesson.what;
        EXPECT_LE(first, lesson.byLevel) << lesson.what;
        // insert reports false when an earlier lesson already claimed this level, which catches
        // two features arriving together.
        EXPECT_TRUE(firstLevels.insert(first).second) << lesson.what << " comes in at level " << first << " with another";
    }
    std::set<std::string> layouts;
    for (int n = 0; n < 30; ++n) EXPECT_TRUE(layouts.insert(LayoutForm(levels_[static_cast<size_t>(n)])).second) << "level " << n + 1;
}

TEST_F(ShippedLevels, UseEveryFeature) {
    int matchFive = 0, twoRows = 0, mixed = 0, tight = 0;
    for (const LevelData& level : levels_) {
        const Features f = FeaturesOf(level);
        matchFive += level.matchCount == 5;
        twoRows += f.secondRow;
        mixed += f.blockedCup && f.vanishingTube;
        // Tight means the budget equals what the stored play spends, so that play has no move to
        // spare.
        tight += level.moveCount == MovesOf(level);
    }
    EXPECT_GE(matchFive, 50);
    EXPECT_GE(twoRows, 200);
    EXPECT_GE(mixed, 100);
    EXPECT_GE(tight, 100);
}

// Shares the static level data of its base. Its own SetUpTestSuite hides the base's, so it has to
// call that one itself or levels_ could be empty when these tests run alone.
class ShippedIndex : public ShippedLevels {
protected:
    static void SetUpTestSuite() {
        ShippedLevels::SetUpTestSuite();
        auto index = LoadLevelIndex(Platform::Application::AssetsPath() / "levels");
        if (index) index_ = std::move(*index);
        else indexError_ = index.Error();
    }
    // Takes a copy, so sorting leaves the caller's order alone. An even count gives the mean of
    // the middle two, rounded toward zero: 1, 2, 4, 9 gives 3. An empty list gives 0.
    static int Median(std::vector<int> values) {
        std::sort(values.begin(), values.end());
        if (values.empty()) return 0;
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }
    static inline std::vector<LevelIndexEntry> index_;
    static inline std::string indexError_;
};

TEST_F(ShippedIndex, ListsEveryLevelWithItsFormAndTrueFigures) {
    ASSERT_EQ(indexError_, "");
    // Fatal, since the loops below use one position for both lists.
    ASSERT_EQ(index_.size(), levels_.size());
    for (size_t i = 0; i < levels_.size(); ++i) {
        SCOPED_TRACE(index_[i].file);
        EXPECT_EQ(index_[i].file, std::filesystem::path(levels_[i].source).filename().string());
        EXPECT_EQ(index_[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(index_[i].form, FormHash(CanonicalForm(levels_[i])));
        EXPECT_EQ(index_[i].budget, levels_[i].moveCount);
    }
    // The figures are the solver's: measured again for a sample, they agree.
    for (size_t i = 0; i < levels_.size(); i += 97) {
        SCOPED_TRACE(index_[i].file);
        const DepthMeasure depth = MeasureDepth(BoardState::FromLevel(levels_[i]), DepthOptions{1'200'000, 0, 1});
        EXPECT_EQ(static_cast<uint64_t>(index_[i].reachable), depth.reachable);
        EXPECT_EQ(index_[i].difficulty, depth.choiceMilliBits);
        EXPECT_EQ(index_[i].fewestMoves, depth.fewestMoves);
    }
}

TEST_F(ShippedIndex, EveryBandIsHarderThanTheOneBeforeWithRestsAndBosses) {
    ASSERT_GE(index_.size(), 1000u);
    // With -1 here the first band needs a median of only 99; each later one must beat the band
    // before it by 100.
    int previous = -1;
    // Skips the first twenty levels and any incomplete band at the end. With 1000 entries the
    // bands run from levels 21 to 40 up to levels 981 to 1000.
    for (size_t start = 20; start + 20 <= index_.size(); start += 20) {
        std::vector<int> band;
        for (size_t i = start; i < start + 20; ++i) band.push_back(index_[i].difficulty);
        const int median = Median(band);
        // A tenth of a choice bit at least: a rise, not a rounding.
        EXPECT_GE(median, previous + 100) << "levels " << start + 1 << " to " << start + 20;
        previous = median;
        // Rests and bosses are measured against bands of the curve proper, past
        // the lessons.
        for (size_t i = start; i < start + 20 && start >= 40; ++i) {
            const int number = static_cast<int>(i) + 1;
            if (KindOf(number) == LevelKind::Rest) {
                EXPECT_LT(index_[i].difficulty, median) << "rest level " << number;
            }
            if (KindOf(number) == LevelKind::Boss) {
                EXPECT_GT(index_[i].difficulty, median) << "boss level " << number;
            }
        }
    }
}

TEST_F(ShippedIndex, TheLastHundredOfTheFirstThousandAreDeep) {
    ASSERT_GE(index_.size(), 1000u);
    std::vector<int> fewest, reachable;
    // Positions 900 to 999 are levels 901 to 1000.
    for (size_t i = 900; i < 1000; ++i) {
        fewest.push_back(index_[i].fewestMoves);
        reachable.push_back(static_cast<int>(std::min<uint64_t>(index_[i].reachable, 1u << 30)));
    }
    // A median leaves room for some shallow levels: it averages the 50th and 51st smallest of the
    // hundred values, so nearly half may fall below the mark.
    EXPECT_GE(Median(fewest), 20);
    EXPECT_GE(Median(reachable), 50'000);
}

} // namespace
