/*
 * Runs level generation end to end and checks the outcome from outside: batches from
 * GenerateLevels, single levels from GenerateLevel, and the curve given by TargetDifficulty,
 * KindOf and DifficultyLabel. Levels are compared as the text WriteLevelText makes of them, so two
 * runs agree only when their files would. Proof of winnability does not rest on the generator's
 * word: the text is parsed back, its stored solution replayed and the board solved afresh.
 */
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

// Three candidates per level keep the runs short. The value first is the number of the first
// level, so a count of 3 from 34 makes levels 34, 35 and 36.
GeneratorOptions Options(uint64_t seed, int count, int first = 1) {
    GeneratorOptions options;
    options.seed = seed;
    options.count = count;
    options.first = first;
    options.candidatesPerLevel = 3;
    return options;
}

TEST(Generator, SameSeedSameFilesOtherSeedOtherFiles) {
    std::vector<std::string> first = Texts(GenerateLevels(Options(7, 16)));
    // Without the size check two empty reports would pass as equal below.
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(first, Texts(GenerateLevels(Options(7, 16))));
    EXPECT_NE(first, Texts(GenerateLevels(Options(8, 16))));
}

TEST(Generator, EveryLevelIsProvenWinnableWithinItsBudgetAndFitsTheScreen) {
    GenerationReport report = GenerateLevels(Options(3, 40));
    ASSERT_EQ(report.levels.size(), 40u);
    std::set<std::string> names;
    for (const GeneratedLevel& generated : report.levels) {
        const LevelData& level = generated.level;
        SCOPED_TRACE(level.name);
        // The second part of what insert returns is false when the name is already in the set, so
        // a name used twice fails here.
        EXPECT_TRUE(names.insert(level.name).second);

        // What is written is what is read back: check the file, not the struct.
        auto reread = ParseLevelText(WriteLevelText(level), "generated.json");
        ASSERT_TRUE(reread) << reread.Error();
        ASSERT_TRUE(reread->solution);
        ReplayReport replay = ReplaySolution(*reread, *reread->solution);
        EXPECT_TRUE(replay.won && replay.problem.empty()) << replay.problem;
        SolveResult solve = Solve(*reread);
        ASSERT_EQ(solve.status, SolveStatus::Solved);
        // The budget may leave spare moves, so the shortest win only has to fit in it; the
        // generator's own measure on the next line must match exactly.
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
    // With a match count of 3, the two reds in A and the one in B make a match. The other board
    // has two reds and a yellow, so no colour can reach three.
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
    // Comparing the whole list also shows that the easy level left no note behind.
    EXPECT_EQ(report.notes, (std::vector<std::string>{"Designed broken: left out, it cannot be won within its budget"}));

    // The first place aims at the easiest difficulty; a level whose budget
    // leaves no room for a wrong turn on a board full of them is far off it.
    GeneratorOptions single = Options(5, 1);
    std::optional<GeneratedLevel> late = GenerateLevel(5, 400);
    ASSERT_TRUE(late);
    // This is a precondition of the rest: the level made for number 400 must really be hard, or
    // its refusal at place 1 would prove nothing.
    ASSERT_GT(late->measure.difficulty, 5000);
    LevelData rows = late->level;
    rows.name = "Designed rows";
    single.handMade = {rows};
    GenerationReport one = GenerateLevels(single);
    ASSERT_EQ(one.levels.size(), 1u);
    // The refused level does not leave a gap; a generated one takes the place, so the count is
    // still 1.
    EXPECT_FALSE(one.levels[0].handMade);
    ASSERT_EQ(one.notes.size(), 1u);
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // measured number open.
    EXPECT_EQ(one.notes[0].rfind("Designed rows: left out, difficulty ", 0), 0u) << one.notes[0];
}

TEST(Generator, FileNamesSortInPlayingOrder) {
    // The index counts from zero and the width follows the size of the set: index 41 is level 42,
    // written 0042 because 1500 has four digits.
    EXPECT_EQ(LevelFileName(0, 200), "001.json");
    EXPECT_EQ(LevelFileName(199, 200), "200.json");
    EXPECT_EQ(LevelFileName(41, 1500), "0042.json");
}

TEST(Generator, LevelNumberAloneDecidesTheLevel) {
    // A set started further along makes the same levels as a longer one.
    GenerationReport whole = GenerateLevels(Options(11, 6, 31));
    GenerationReport tail = GenerateLevels(Options(11, 3, 34));
    ASSERT_EQ(whole.levels.size(), 6u);
    ASSERT_EQ(tail.levels.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(WriteLevelText(whole.levels[k + 3].level), WriteLevelText(tail.levels[k].level));
    // And threads change nothing.
    GeneratorOptions parallel = Options(11, 6, 31);
    parallel.jobs = 3;
    EXPECT_EQ(Texts(GenerateLevels(parallel)), Texts(whole));
}

TEST(Generator, CurveRisesBandByBandWithRestsAndBosses) {
    // Numbers 20 apart are compared, so rests and bosses inside a stretch do not disturb the
    // check. The last pair is 1971 and 1991.
    for (int number = 51; number + 20 <= 2000; number += 20)
        EXPECT_LT(TargetDifficulty(number), TargetDifficulty(number + 20)) << number;
    EXPECT_EQ(KindOf(50), LevelKind::Boss);
    EXPECT_EQ(KindOf(1000), LevelKind::Boss);
    EXPECT_EQ(KindOf(46), LevelKind::Rest);
    EXPECT_EQ(KindOf(12), LevelKind::Teaching);
    for (int number = 31; number <= 1200; ++number) {
        if (KindOf(number) == LevelKind::Rest) {
            // In whole numbers this says that twice the rest's target is at most the next one: 500
            // before 1000 passes (1000 < 1001), 500 before 999 fails.
            EXPECT_LT(TargetDifficulty(number) * 2, TargetDifficulty(number + 1) + 1) << number;
        }
        if (KindOf(number) == LevelKind::Boss) {
            EXPECT_GT(TargetDifficulty(number), TargetDifficulty(number - 1)) << number;
        }
    }
    EXPECT_EQ(DifficultyLabel(46), "Relax");
    EXPECT_EQ(DifficultyLabel(100), "Very hard");
    // A measured difficulty equal to the target earns no label, while twice the target reads as
    // hard.
    EXPECT_EQ(DifficultyLabel(101, TargetDifficulty(101)), "");
    EXPECT_EQ(DifficultyLabel(101, TargetDifficulty(101) * 2), "Hard");
}

TEST(Generator, OneLevelFromASeedIsProvenAndAvoidsTakenForms) {
    std::optional<GeneratedLevel> level = GenerateLevel(99, 120);
    ASSERT_TRUE(level);
    ReplayReport replay = ReplaySolution(level->level, *level->level.solution);
    EXPECT_TRUE(replay.won && replay.problem.empty()) << replay.problem;
    EXPECT_EQ(WriteLevelText(GenerateLevel(99, 120)->level), WriteLevelText(level->level));
    GeneratorOptions avoiding;
    // Seed and number stay as they were and the first level's form is marked as taken, so the
    // result must be another puzzle and not just other text.
    avoiding.taken = {level->form};
    std::optional<GeneratedLevel> other = GenerateLevel(99, 120, -1, avoiding);
    ASSERT_TRUE(other);
    EXPECT_NE(other->canonical, level->canonical);
}

} // namespace
