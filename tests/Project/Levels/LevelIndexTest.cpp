// The index of a level set is the game's only view of the set until a level is
// played, so a line it cannot read must refuse the whole index (the game then
// reads the folder instead), and a stale one must be named by `levels check`.
#include "Project/Levels/LevelIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

using namespace Levels;

const std::string kHeader = "# file\tnumber\tfewest\tbudget\treachable\tdead-per-mille\tforced\tmilli-bits\tgreedy%\tahead%\tlabel\tform\n";

TEST(LevelIndex, ReadsBackWhatItWrote) {
    std::vector<LevelIndexEntry> entries(2);
    // The two entries sit at opposite ends: one has zeros and an empty label, the other a label
    // with a space, a board count beyond 32 bits and a form that fills all 64 bits.
    entries[0] = {"0001.json", 1, 1, 3, 1, 0, 0, 0, 100, 100, "", 0x659553a46cac7079ull};
    entries[1] = {"0002.json", 2, 12, 15, 18'000'000'000ull, 999, 4, 2500, 0, 7, "Very hard", 0xFFFFFFFFFFFFFFFFull};
    auto read = ParseLevelIndex(WriteLevelIndex(entries), "levels.index");
    ASSERT_TRUE(read) << read.Error();
    ASSERT_EQ(read->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const LevelIndexEntry& a = entries[i];
        const LevelIndexEntry& b = (*read)[i];
        EXPECT_EQ(a.file, b.file);
        EXPECT_EQ(a.label, b.label);
        EXPECT_EQ(a.form, b.form);
        EXPECT_EQ(a.reachable, b.reachable);
        // The int fields are compared as one list, so a failure prints all of them together.
        EXPECT_EQ(std::vector<int>({a.number, a.fewestMoves, a.budget, a.deadPerMille, a.forcedMoves, a.difficulty, a.greedyPercent,
                                    a.lookaheadPercent}),
                  std::vector<int>({b.number, b.fewestMoves, b.budget, b.deadPerMille, b.forcedMoves, b.difficulty, b.greedyPercent,
                                    b.lookaheadPercent}));
    }
}

TEST(LevelIndex, SkipsCommentsAndBlankLinesAndTakesALastLineWithoutItsNewline) {
    // The last column is read as hexadecimal, so "ab" gives 0xAB.
    auto read = ParseLevelIndex(kHeader + "\n# a note\n0001.json\t1\t1\t3\t1\t0\t0\t0\t100\t100\tRelax\tab", "x");
    ASSERT_TRUE(read) << read.Error();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].label, "Relax");
    EXPECT_EQ((*read)[0].form, 0xABu);
    // An index with no levels is valid and gives an empty list, which differs from one that could
    // not be read.
    auto empty = ParseLevelIndex(kHeader, "x");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// Holds a line the parser must refuse, with the reason that is shown when a case fails.
struct BadLine {
    const char* why;
    std::string line;
};

void PrintTo(const BadLine& c, std::ostream* out) { *out << c.why; }

class BadIndexLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadIndexLines, RefuseTheIndexNamingTheLine) {
    const std::string good = "0001.json\t1\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab\n";
    auto read = ParseLevelIndex(kHeader + good + GetParam().line + "\n" + good, "set/levels.index");
    ASSERT_FALSE(read) << GetParam().why;
    EXPECT_EQ(read.Error(), "set/levels.index:3: not a level index line") << GetParam().why;
}

// A line has exactly twelve fields, and a trailing tab counts as a thirteenth, empty one. The
// first field must be a plain .json file name, with no folder in front and no leading dot. Numbers
// are digits with nothing around them, so "+2" and "2 " are refused. The limits are tested just
// past the edge: 2147483648 is one more than a 32-bit int holds, and the long form needs more than
// 64 bits.
INSTANTIATE_TEST_SUITE_P(
    LevelIndex, BadIndexLines,
    ::testing::Values(BadLine{"eleven fields", "0002.json\t2\t1\t3\t1\t0\t0\t0\t100\t100\t-"},
                      BadLine{"thirteen fields", "0002.json\t2\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab\t1"},
                      BadLine{"a trailing tab", "0002.json\t2\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab\t"},
                      BadLine{"not a level file", "0002.txt\t2\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab"},
                      BadLine{"a hidden file", ".0002.json\t2\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab"},
                      BadLine{"a path", "sub/0002.json\t2\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab"},
                      BadLine{"a Windows path", "sub\\0002.json\t2\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab"},
                      BadLine{"an empty number", "0002.json\t\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab"},
                      BadLine{"a plus sign", "0002.json\t+2\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab"},
                      BadLine{"a space", "0002.json\t2 \t1\t3\t1\t0\t0\t0\t100\t100\t-\tab"},
                      BadLine{"a negative count of boards", "0002.json\t2\t1\t3\t-1\t0\t0\t0\t100\t100\t-\tab"},
                      BadLine{"a number too large", "0002.json\t2147483648\t1\t3\t1\t0\t0\t0\t100\t100\t-\tab"},
                      BadLine{"a form too long", "0002.json\t2\t1\t3\t1\t0\t0\t0\t100\t100\t-\t1ffffffffffffffff"},
                      BadLine{"a form not in hexadecimal", "0002.json\t2\t1\t3\t1\t0\t0\t0\t100\t100\t-\tag"}));

TEST(LevelIndex, MismatchNamesTheFirstDifferenceWithTheFolder) {
    // Only the file names are filled in, since the comparison with the folder is about names and
    // their order.
    std::vector<LevelIndexEntry> index(2);
    index[0].file = "0001.json";
    index[1].file = "0002.json";
    const std::filesystem::path dir = "set";
    // An empty text means that index and folder agree.
    EXPECT_EQ(IndexMismatch(index, {dir / "0001.json", dir / "0002.json"}), "");
    // Levels are counted from 1 in the message, so the difference at index 1 is level 2.
    EXPECT_EQ(IndexMismatch(index, {dir / "0001.json", dir / "0003.json"}), "level 2 is 0002.json in the index but 0003.json in the folder");
    // When one list ends first, the message names the first file that only the other one has.
    EXPECT_EQ(IndexMismatch(index, {dir / "0001.json"}), "the index lists 0002.json, which the folder does not hold");
    EXPECT_EQ(IndexMismatch(index, {dir / "0001.json", dir / "0002.json", dir / "0003.json"}), "the index does not list 0003.json");
}

} // namespace
