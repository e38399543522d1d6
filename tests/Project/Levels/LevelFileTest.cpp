/*
 * Checks how level files are read, written and gathered into sets. ParseLevelText is tested on a
 * full level, on one with fields left out, and on a table of broken texts whose error lines must
 * match to the letter. WriteLevelText is tested by reading its output back. LoadLevelSet works on
 * real files in a scratch directory that the LevelSetFiles fixture makes and removes around each
 * test. Unknown fields give warnings and still load, while wrong values refuse the file.
 */
#include "Project/Levels/LevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Levels;

namespace {

// A valid level with three containers; cases below break one field at a time.
const char* kGoodLevel = R"({
  "name": "Good",
  "moveCount": 7,
  "matchCount": 4,
  "camera": { "position": [0, 14, -15], "rotation": [42, 0, 0], "fieldOfView": 55 },
  "containers": [
    { "name": "A", "position": [-2.2, 0, 0], "startTypes": ["Red", "Blue"], "canEmpty": true },
    { "name": "B", "position": [0, 0, 2.5], "startTypes": ["Orange"], "blockers": ["A", "C"] },
    { "name": "C", "position": [2.2, 0, 0], "canEmpty": true }
  ],
  "solution": ["A>C", "B>B"]
})";

TEST(LevelFile, ReadsEveryFieldAndResolvesBlockersListedLater) {
    Warnings warnings;
    auto result = ParseLevelText(kGoodLevel, "good.json", &warnings);
    ASSERT_TRUE(result) << result.Error();
    const LevelData& level = *result;
    EXPECT_EQ(level.name, "Good");
    EXPECT_EQ(level.moveCount, 7);
    EXPECT_EQ(level.matchCount, 4);
    EXPECT_EQ(level.source, "good.json");
    ASSERT_EQ(level.containers.size(), 3u);
    EXPECT_EQ(level.containers[0].startTypes, (std::vector<BallColor>{BallColor::Red, BallColor::Blue}));
    // B names A and C, and C comes after B in the file, so names can only be turned into indices
    // once all containers are known.
    EXPECT_EQ(level.containers[1].blockers, (std::vector<int>{0, 2}));
    EXPECT_TRUE(level.containers[2].canEmpty);
    EXPECT_FLOAT_EQ(level.containers[1].position[2], 2.5f);
    ASSERT_TRUE(level.camera);
    EXPECT_FLOAT_EQ(level.camera->fieldOfView, 55);
    ASSERT_TRUE(level.solution);
    // Moves are stored as pairs of container indices: "A>C" becomes {0, 2}. A move from a tube to
    // itself is accepted by the parser.
    EXPECT_EQ(*level.solution, (std::vector<LevelMove>{{0, 2}, {1, 1}}));
    // A starts with two balls, but has as many slots as the match count of 4.
    EXPECT_EQ(level.SlotCount(level.containers[0]), 4);
    EXPECT_TRUE(warnings.empty());
}

TEST(LevelFile, LeftOutFieldsTakeTheirDefaults) {
    // Only the name and one container with its name and position are given. The budget then falls
    // back to 10 and the match count to 3, while camera and solution stay unset rather than taking
    // made-up values.
    auto result = ParseLevelText(R"({"name": "Plain", "containers": [{"name": "A", "position": [0, 0, 0]}]})", "plain.json");
    ASSERT_TRUE(result) << result.Error();
    EXPECT_EQ(result->moveCount, 10);
    EXPECT_EQ(result->matchCount, 3);
    EXPECT_TRUE(result->containers[0].startTypes.empty());
    EXPECT_TRUE(result->containers[0].blockers.empty());
    EXPECT_FALSE(result->containers[0].canEmpty);
    EXPECT_FALSE(result->camera);
    EXPECT_FALSE(result->solution);
}

TEST(LevelFile, UnknownFieldsLoadWithAWarning) {
    Warnings warnings;
    auto result = ParseLevelText(
        R"({"name": "T", "movecount": 4, "containers": [{"name": "A", "position": [0, 0, 0], "canempty": true}]})", "t.json",
        &warnings);
    ASSERT_TRUE(result) << result.Error();
    // Field names are case-sensitive, so "movecount" does not set moveCount. The order matters
    // too: the top level is reported before the containers, and a nested field is named by its
    // full path.
    EXPECT_EQ(warnings, (Warnings{"t.json: movecount: unknown field, ignored",
                                  "t.json: containers[0].canempty: unknown field, ignored"}));
}

// Holds a broken text and the full error line expected for it. Both point at string literals, so
// they stay valid for as long as the tests run.
struct BadCase {
    const char* text;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter. Without it
// a failure would print the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.text;
}

class BadLevelFiles : public ::testing::TestWithParam<BadCase> {};

// The whole line is compared, so a change of wording, of field path or of which problem is
// reported first shows up here.
TEST_P(BadLevelFiles, FailWithOneLineNamingFileAndField) {
    auto result = ParseLevelText(GetParam().text, "levels/07.json");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error(), GetParam().error);
}

// The pieces are joined by the compiler, which merges neighbouring string literals, so the
// argument must itself be made of literals. Commas inside the quotes do not split it into several
// macro arguments.
#define ONE(containers) "{\"name\": \"T\", \"containers\": [" containers "]}"
// The smallest container that loads. Cases about other fields use it so that nothing else in the
// text is wrong.
#define A0 "{\"name\": \"A\", \"position\": [0, 0, 0]}"

// Each text has one fault, and the error names the path to it, with array positions counted from
// zero. A negative matchCount is refused as negative, while 0 is refused by the range 1 to 16. In
// the ring of three, A waits for C, C for B and B for A. The walk starts at A and finds the ring
// closed at B's blocker, so the error points at containers[1] and spells out A -> C -> B -> A.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadLevelFiles,
    ::testing::Values(
        BadCase{"[1, 2]", "levels/07.json: (top level): expected an object, found an array"},
        BadCase{"{\"containers\": [" A0 "]}", "levels/07.json: name: missing"},
        BadCase{"{\"name\": 5, \"containers\": [" A0 "]}", "levels/07.json: name: expected text, found a whole number"},
        BadCase{"{\"name\": \"T\", \"moveCount\": -1, \"containers\": [" A0 "]}", "levels/07.json: moveCount: must not be negative"},
        BadCase{"{\"name\": \"T\", \"moveCount\": 2.5, \"containers\": [" A0 "]}",
                "levels/07.json: moveCount: expected a whole number, found a number with a fraction"},
        BadCase{"{\"name\": \"T\", \"moveCount\": 99999999999, \"containers\": [" A0 "]}", "levels/07.json: moveCount: too large"},
        BadCase{"{\"name\": \"T\", \"matchCount\": -3, \"containers\": [" A0 "]}", "levels/07.json: matchCount: must not be negative"},
        BadCase{"{\"name\": \"T\", \"matchCount\": 0, \"containers\": [" A0 "]}", "levels/07.json: matchCount: must be between 1 and 16"},
        BadCase{"{\"name\": \"T\"}", "levels/07.json: containers: missing"},
        BadCase{"{\"name\": \"T\", \"containers\": []}", "levels/07.json: containers: a level needs at least one container"},
        BadCase{ONE("5"), "levels/07.json: containers[0]: expected an object, found a whole number"},
        BadCase{ONE("{\"position\": [0, 0, 0]}"), "levels/07.json: containers[0].name: missing"},
        BadCase{ONE(A0 ", {\"name\": \"A\", \"position\": [1, 0, 0]}"),
                "levels/07.json: containers[1].name: duplicate name \"A\" (also containers[0])"},
        BadCase{ONE("{\"name\": \"A>B\", \"position\": [0, 0, 0]}"),
                "levels/07.json: containers[0].name: must not contain '>' (moves are written FROM>TO)"},
        BadCase{ONE("{\"name\": \"A\"}"), "levels/07.json: containers[0].position: missing"},
        BadCase{ONE("{\"name\": \"A\", \"position\": [0, 0]}"),
                "levels/07.json: containers[0].position: expected 3 numbers [x, y, z], found 2"},
        BadCase{ONE("{\"name\": \"A\", \"position\": [0, \"up\", 0]}"),
                "levels/07.json: containers[0].position[1]: expected a number, found text"},
        BadCase{ONE("{\"name\": \"A\", \"position\": [0, 0, 0], \"startTypes\": [\"Red\", \"Pink\"]}"),
                "levels/07.json: containers[0].startTypes[1]: unknown colour \"Pink\" (Yellow, Red, Blue, Purple, Green or Orange)"},
        BadCase{ONE("{\"name\": \"A\", \"position\": [0, 0, 0], \"startTypes\": [\"red\"]}"),
                "levels/07.json: containers[0].startTypes[0]: unknown colour \"red\" (Yellow, Red, Blue, Purple, Green or Orange)"},
        BadCase{ONE("{\"name\": \"A\", \"position\": [0, 0, 0], \"startTypes\": \"Red\"}"),
                "levels/07.json: containers[0].startTypes: expected an array, found text"},
        BadCase{ONE(A0 ", {\"name\": \"B\", \"position\": [0, 0, 0]}, {\"name\": \"C\", \"position\": [0, 0, 0], \"blockers\": [\"Q\"]}"),
                "levels/07.json: containers[2].blockers[0]: no container named \"Q\""},
        BadCase{ONE("{\"name\": \"A\", \"position\": [0, 0, 0], \"blockers\": [\"A\"]}"),
                "levels/07.json: containers[0].blockers[0]: blocker cycle A -> A"},
        BadCase{ONE("{\"name\": \"A\", \"position\": [0, 0, 0], \"blockers\": [\"C\"]}, "
                    "{\"name\": \"B\", \"position\": [0, 0, 0], \"blockers\": [\"A\"]}, "
                    "{\"name\": \"C\", \"position\": [0, 0, 0], \"blockers\": [\"B\"]}"),
                "levels/07.json: containers[1].blockers[0]: blocker cycle A -> C -> B -> A"},
        BadCase{ONE(A0 ", {\"name\": \"B\", \"position\": [0, 0, 0], \"blockers\": [\"A\", \"A\"]}"),
                "levels/07.json: containers[1].blockers[1]: \"A\" is named twice"},
        BadCase{ONE("{\"name\": \"A\", \"position\": [0, 0, 0], \"canEmpty\": \"yes\"}"),
                "levels/07.json: containers[0].canEmpty: expected true or false, found text"},
        BadCase{"{\"name\": \"T\", \"camera\": {\"position\": [0, 1, 2], \"rotation\": [0, 0, 0]}, \"containers\": [" A0 "]}",
                "levels/07.json: camera.fieldOfView: missing"},
        BadCase{"{\"name\": \"T\", \"camera\": {\"position\": [0, 1, 2], \"rotation\": [0, 0, 0], \"fieldOfView\": 190}, \"containers\": [" A0
                "]}",
                "levels/07.json: camera.fieldOfView: must lie between 0 and 180 degrees"},
        BadCase{"{\"name\": \"T\", \"containers\": [" A0 "], \"solution\": [\"AA\"]}",
                "levels/07.json: solution[0]: expected \"FROM>TO\", found \"AA\""},
        BadCase{"{\"name\": \"T\", \"containers\": [" A0 "], \"solution\": [\"A>A\", \"A>Z\"]}",
                "levels/07.json: solution[1]: no container named \"Z\""},
        BadCase{"{\"name\": \"T\", \"containers\": [" A0 "], \"solution\": \"A>A\"}",
                "levels/07.json: solution: expected an array, found text"}));

TEST(LevelFile, NotJsonNamesTheFileAndThePlace) {
    auto result = ParseLevelText("{\"name\": \"T\",\n  oops }", "levels/07.json");
    EXPECT_FALSE(result);
    // The stray word follows two spaces on the second line, hence column 3. Only the start is
    // compared because the rest is the JSON parser's own wording.
    EXPECT_EQ(result.Error().rfind("levels/07.json: not valid JSON: line 2, column 3:", 0), 0u) << result.Error();
    // An error has to stay on one line, even when the text it is about has several.
    EXPECT_EQ(result.Error().find('\n'), std::string::npos);

    EXPECT_EQ(ParseLevelText("", "empty.json").Error().rfind("empty.json: not valid JSON: line 1, column 1:", 0), 0u);
}

TEST(LevelFile, WrittenLevelReadsBackTheSame) {
    // The source field is left out of the comparisons below, because it comes from the name passed
    // to the parser and not from the text.
    LevelData original = ParseLevelText(kGoodLevel, "good.json").Value();
    std::string text = WriteLevelText(original);
    auto again = ParseLevelText(text, "again.json");
    ASSERT_TRUE(again) << again.Error() << "\n" << text;
    const LevelData& copy = *again;
    EXPECT_EQ(copy.name, original.name);
    EXPECT_EQ(copy.moveCount, original.moveCount);
    EXPECT_EQ(copy.matchCount, original.matchCount);
    ASSERT_EQ(copy.containers.size(), original.containers.size());
    for (size_t i = 0; i < copy.containers.size(); ++i) {
        EXPECT_EQ(copy.containers[i].name, original.containers[i].name);
        // Positions are compared exactly, so a value such as -2.2 must be written with enough
        // digits to give the same float again.
        EXPECT_EQ(copy.containers[i].position, original.containers[i].position);
        EXPECT_EQ(copy.containers[i].startTypes, original.containers[i].startTypes);
        EXPECT_EQ(copy.containers[i].blockers, original.containers[i].blockers);
        EXPECT_EQ(copy.containers[i].canEmpty, original.containers[i].canEmpty);
    }
    ASSERT_TRUE(copy.camera);
    EXPECT_EQ(copy.camera->position, original.camera->position);
    // Comparing the optionals covers both whether there is a solution and the moves in it.
    EXPECT_EQ(copy.solution, original.solution);
}

// Gives each test an empty directory of its own with an empty "sub" inside, and deletes it
// afterwards.
class LevelSetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is named after the running test, so tests of this fixture can run side by
        // side without touching each other's files.
        dir_ = std::filesystem::path(STACKPOP_BINARY_DIR) / "levels-test" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that was broken off may have left files behind, and they would change what the
        // directory loads. Removing a path that does not exist is not an error.
        std::filesystem::remove_all(dir_);
        // Creating "sub" creates dir_ on the way.
        std::filesystem::create_directories(dir_ / "sub");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes a minimal valid level with the given name; file is relative to dir_.
    void Write(const std::string& file, const std::string& name) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded straight after.
        std::ofstream(dir_ / file) << "{\"name\": \"" << name << "\", \"containers\": [" A0 "]}";
    }
    std::filesystem::path dir_;
};

TEST_F(LevelSetFiles, DirectoryGivesItsJsonFilesInNameOrder) {
    // The later name is written first, so the order of creation cannot pass for name order. The
    // text file holds a valid level, which shows that the extension decides, and the nested file
    // shows that subdirectories are not searched.
    Write("10.json", "ten");
    Write("02.json", "two");
    Write("notes.txt", "not a level");
    Write("sub/01.json", "nested");
    auto set = LoadLevelSet(dir_);
    ASSERT_TRUE(set.Ok()) << set.Error();
    ASSERT_EQ(set->size(), 2u);
    EXPECT_EQ((*set)[0].name, "two");
    EXPECT_EQ((*set)[1].name, "ten");
    EXPECT_EQ((*set)[1].source, (dir_ / "10.json").string());

    // A path to a file instead of a directory gives a set with that one level.
    auto single = LoadLevelSet(dir_ / "10.json");
    ASSERT_TRUE(single.Ok());
    ASSERT_EQ(single->size(), 1u);
    EXPECT_EQ((*single)[0].name, "ten");
}

TEST_F(LevelSetFiles, OneBadFileFailsTheSetWithItsOwnLineAndKeepsEarlierWarnings) {
    // This file loads with a warning and the next one fails. Files are read in name order, so the
    // warning is already recorded by then and must still be there after the failure.
    std::ofstream(dir_ / "01.json") << "{\"name\": \"fine\", \"hint\": 1, \"containers\": [" A0 "]}";
    std::ofstream(dir_ / "02.json") << "{\"name\": \"bad\", \"matchCount\": -1, \"containers\": [" A0 "]}";
    Warnings warnings;
    auto set = LoadLevelSet(dir_, &warnings);
    EXPECT_FALSE(set.Ok());
    EXPECT_EQ(set.Error(), (dir_ / "02.json").string() + ": matchCount: must not be negative");
    EXPECT_EQ(warnings, Warnings{(dir_ / "01.json").string() + ": hint: unknown field, ignored"});
}

TEST_F(LevelSetFiles, MissingOrEmptyPlacesAreErrors) {
    // SetUp made this directory and nothing was written to it, so it exists but holds no levels.
    // That has a different message from a path that does not exist.
    EXPECT_EQ(LoadLevelSet(dir_ / "sub").Error(), (dir_ / "sub").string() + ": no .json level files in this directory");
    EXPECT_EQ(LoadLevelSet(dir_ / "nowhere").Error(), (dir_ / "nowhere").string() + ": no such file or directory");
}

} // namespace

namespace {

// Hostile or careless files must fail (or load) without exhausting the stack.
TEST(LevelFile, DeepNestingAndLongRowsNeverCrash) {
    // The brackets are balanced, so this is valid JSON, 100000 arrays deep. The error must
    // therefore be about the first container, which is an array, and not about syntax.
    std::string nested = "{\"name\": \"T\", \"containers\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto deep = ParseLevelText(nested, "deep.json");
    EXPECT_FALSE(deep);
    EXPECT_EQ(deep.Error(), "deep.json: containers[0]: expected an object, found an array");

    // Each container behind the next, listed front last, and closed into a ring.
    const int count = 20000;
    std::string row = "{\"name\": \"T\", \"containers\": [";
    for (int i = 0; i < count; ++i) {
        row += "{\"name\": \"C" + std::to_string(i) + "\", \"position\": [0, 0, 0]";
        // C0 is blocked by C1, C1 by C2 and so on, up to C19999, which has no blocker. Following
        // the chain from C0 is 20000 steps deep, too deep to rely on one nested call per step.
        if (i + 1 < count) row += ", \"blockers\": [\"C" + std::to_string(i + 1) + "\"]";
        row += i + 1 < count ? "}," : "}";
    }
    row += "]}";
    auto longRow = ParseLevelText(row, "row.json");
    // The chain is long but has no cycle, so it has to load.
    ASSERT_TRUE(longRow) << longRow.Error();
    EXPECT_EQ(longRow->containers.size(), static_cast<size_t>(count));

    std::string ring = row;
    // The last container is the only one whose position is followed directly by a closing brace,
    // so this finds it. The 22 is the length of the replaced text, brace included. Blocking C19999
    // by C0 closes the ring.
    ring.replace(ring.rfind("\"position\": [0, 0, 0]}"), 22, "\"position\": [0, 0, 0], \"blockers\": [\"C0\"]}");
    auto cycle = ParseLevelText(ring, "ring.json");
    EXPECT_FALSE(cycle);
    // A long cycle is shortened in the message: the first four names, dots, the last four, and
    // then the first name again to show where it closes.
    EXPECT_EQ(cycle.Error(), "ring.json: containers[19999].blockers[0]: blocker cycle C0 -> C1 -> C2 -> C3 -> ... -> C19996 -> C19997 -> "
                           "C19998 -> C19999 -> C0");
}

} // namespace
