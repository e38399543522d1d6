#include "LevelBuilder.h"

#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/Generator.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/SolutionReplay.h"
#include "Project/Levels/Solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Levels;
using namespace LevelsTest;

namespace {

std::vector<std::string> Texts(const GenerationReport& report) {
    std::vector<std::string> texts;
    for (const GeneratedLevel& level : report.levels) texts.push_back(WriteLevelText(level.level));
    return texts;
}

GeneratorOptions Options(uint64_t seed, int count) {
    GeneratorOptions options;
    options.seed = seed;
    options.count = count;
    options.candidatesPerLevel = 3;
    return options;
}

TEST(Generator, SameSeedSameFilesOtherSeedOtherFiles) {
    std::vector<std::string> first = Texts(GenerateLevels(Options(7, 16)));
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(first, Texts(GenerateLevels(Options(7, 16))));
    EXPECT_NE(first, Texts(GenerateLevels(Options(8, 16))));
}

TEST(Generator, EveryLevelIsProvenWinnableWithinItsBudgetAndFitsTheScreen) {
    GenerationReport report = GenerateLevels(Options(3, 40));
    ASSERT_EQ(report.levels.size(), 40u);
    std::set<std::string> names;
    float previous = 0;
    for (const GeneratedLevel& generated : report.levels) {
        const LevelData& level = generated.level;
        SCOPED_TRACE(level.name);
        EXPECT_TRUE(names.insert(level.name).second);
        EXPECT_GE(generated.measure.difficulty, previous);
        previous = generated.measure.difficulty;

        // What is written is what is read back: check the file, not the struct.
        auto reread = ParseLevelText(WriteLevelText(level), "generated.json");
        ASSERT_TRUE(reread) << reread.Error();
        ASSERT_TRUE(reread->solution);
        ReplayReport replay = ReplaySolution(*reread, *reread->solution);
        EXPECT_TRUE(replay.won && replay.problem.empty()) << replay.problem;
        SolveResult solve = Solve(*reread);
        ASSERT_EQ(solve.status, SolveStatus::Solved);
        EXPECT_LE(solve.fewestMoves, level.moveCount);
        EXPECT_EQ(solve.fewestMoves, generated.measure.fewestMoves);
        std::string problem;
        EXPECT_TRUE(BoardFits(level, &problem)) << problem;

        // The bound that steers the search must never cut off the best play.
        SolveOptions breadthFirst;
        breadthFirst.useBound = false;
        EXPECT_EQ(Solve(level, breadthFirst).fewestMoves, solve.fewestMoves);
    }
}

TEST(Generator, DesignedLevelsKeepTheirPlaceWhenTheyFitAndAreLeftOutWhenNot) {
    GeneratorOptions options = Options(5, 20);
    LevelData easy = MakeLevel(3, 3, {{"A", "RR"}, {"B", "R"}});
    easy.name = "Designed easy";
    LevelData unwinnable = MakeLevel(3, 3, {{"A", "RR"}, {"B", "Y"}});
    unwinnable.name = "Designed broken";
    options.handMade = {easy, unwinnable};
    GenerationReport report = GenerateLevels(options);
    ASSERT_EQ(report.levels.size(), 20u);
    EXPECT_EQ(report.levels[0].level.name, "Designed easy");
    EXPECT_TRUE(report.levels[0].handMade);
    EXPECT_EQ(report.levels[0].level.moveCount, 3);
    ASSERT_TRUE(report.levels[0].level.solution);
    EXPECT_EQ(report.notes, (std::vector<std::string>{"Designed broken: left out, it cannot be won within its budget"}));

    // A single place aims at the easiest difficulty; a four-move level with a
    // row behind two is far off it.
    GeneratorOptions single = Options(5, 1);
    LevelData rows = MakeLevel(2, 4, {{"A", "R", {}, true}, {"B", "Y", {}, true}, {"C", "YR", {"A", "B"}}, {"D", ""}, {"E", ""}});
    rows.name = "Designed rows";
    single.handMade = {rows};
    GenerationReport one = GenerateLevels(single);
    ASSERT_EQ(one.levels.size(), 1u);
    EXPECT_FALSE(one.levels[0].handMade);
    ASSERT_EQ(one.notes.size(), 1u);
    EXPECT_EQ(one.notes[0].rfind("Designed rows: left out, difficulty ", 0), 0u) << one.notes[0];
}

TEST(Generator, FileNamesSortInPlayingOrder) {
    EXPECT_EQ(LevelFileName(0, 200), "001.json");
    EXPECT_EQ(LevelFileName(199, 200), "200.json");
    EXPECT_EQ(LevelFileName(41, 1500), "0042.json");
    for (int n = 1; n < 200; ++n) EXPECT_LT(TargetDifficulty(n - 1, 200), TargetDifficulty(n, 200));
}

} // namespace

TEST(Generator, OneLevelForAPlaceIsProvenNearItsTargetAndTheSameForTheSameSeed) {
    const std::optional<GeneratedLevel> first = GenerateLevelAt(149, 200, 20260310);
    ASSERT_TRUE(first);
    const std::optional<GeneratedLevel> again = GenerateLevelAt(149, 200, 20260310);
    ASSERT_TRUE(again);
    EXPECT_EQ(WriteLevelText(first->level), WriteLevelText(again->level));
    const std::optional<GeneratedLevel> other = GenerateLevelAt(149, 200, 20260311);
    ASSERT_TRUE(other);
    EXPECT_NE(WriteLevelText(first->level), WriteLevelText(other->level));

    ASSERT_TRUE(first->level.solution);
    ReplayReport replay = ReplaySolution(first->level, *first->level.solution);
    EXPECT_TRUE(replay.won && replay.problem.empty()) << replay.problem;
    EXPECT_LE(Solve(first->level).fewestMoves, first->level.moveCount);
    // Nearer the place's target than an easy level of the curve's first tenth.
    EXPECT_LT(std::fabs(first->measure.difficulty - TargetDifficulty(149, 200)),
              std::fabs(first->measure.difficulty - TargetDifficulty(20, 200)));

    for (int place : {-1, 200}) EXPECT_FALSE(GenerateLevelAt(place, 200, 1)) << place;
    EXPECT_FALSE(GenerateLevelAt(0, 0, 1));
}
