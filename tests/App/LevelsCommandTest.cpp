// `stackpop levels check` as a level designer runs it: a level whose tubes come
// out narrower than a fingertip on the narrowest phone fails the check by name,
// even though it can be won; an index that no longer lists the files beside it
// (the game plays an indexed set from its index alone) fails it too.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string RowOfTubes(const char* name, int tubes) {
    std::string containers;
    for (int i = 0; i < tubes; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(tubes - 1) / 2) * 2.2f;
        containers += std::string(i ? ", " : "") + "{\"name\": \"" + static_cast<char>('A' + i) + "\", \"position\": [" +
                      std::to_string(x) + ", 0, 0], \"startTypes\": [" + (i < 3 ? "\"Red\"" : "") + "]}";
    }
    return std::string("{\"name\": \"") + name + "\", \"moveCount\": 4, \"containers\": [" + containers + "]}";
}

TEST(LevelsCheck, RefusesALevelWhoseTubesAreNarrowerThanAFingertipOnANarrowPhone) {
    const std::filesystem::path dir = FreshDirectory("levels-check");
    std::ofstream(dir / "001.json") << RowOfTubes("Six across", 6);
    std::ofstream(dir / "002.json") << RowOfTubes("Eight across", 8);
    ProgramResult run = RunProgram({StackpopProgram().string(), "levels", "check", dir.string()});
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("1 of 2 levels have tubes narrower than a fingertip on a 1080 x 2520 screen or balls under 24 CSS pixels on a phone: Eight across"), std::string::npos)
        << run.out;
    // The level's own line says which tube, and both levels can still be won.
    EXPECT_NE(run.out.find("narrower than a fingertip (90)"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("cannot be won"), std::string::npos) << run.out;
}

TEST(LevelsCheck, NamesTwoLevelsThatAreOnePuzzle) {
    // The second is the first with its colours exchanged and its board mirrored.
    const std::filesystem::path dir = FreshDirectory("levels-repeat");
    std::ofstream(dir / "001.json") << R"({"name": "One", "moveCount": 6, "containers": [
        {"name": "A", "position": [-2.2, 0, 0], "startTypes": ["Red", "Blue", "Red"]},
        {"name": "B", "position": [0, 0, 0], "startTypes": ["Blue", "Red", "Blue"]},
        {"name": "C", "position": [2.2, 0, 0]}]})";
    std::ofstream(dir / "002.json") << R"({"name": "Two", "moveCount": 6, "containers": [
        {"name": "A", "position": [2.2, 0, 0], "startTypes": ["Green", "Yellow", "Green"]},
        {"name": "B", "position": [0, 0, 0], "startTypes": ["Yellow", "Green", "Yellow"]},
        {"name": "C", "position": [-2.2, 0, 0]}]})";
    ProgramResult run = RunProgram({StackpopProgram().string(), "levels", "check", dir.string()});
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("the same puzzle as 001.json"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 level repeats an earlier one: 001.json = 002.json"), std::string::npos) << run.out;
}

TEST(LevelsCheck, NamesAnIndexThatNoLongerListsTheFolder) {
    const std::filesystem::path dir = FreshDirectory("levels-stale-index");
    std::ofstream(dir / "001.json") << RowOfTubes("Three across", 3);
    std::ofstream(dir / "002.json") << RowOfTubes("Four across", 4);
    const std::string line = "\t1\t1\t4\t1\t0\t0\t0\t100\t100\t-\t1\n";
    struct Case {
        std::string index, expected;
    };
    for (const Case& c : {Case{"001.json" + line + "002.json" + line, ""},
                          Case{"001.json" + line, "the index is out of date: " + (dir / "levels.index").string() +
                                                      ": the index does not list 002.json"},
                          Case{"001.json\tone\n", "the index cannot be read: " + (dir / "levels.index").string() +
                                                       ":1: not a level index line"}}) {
        SCOPED_TRACE(c.index);
        std::ofstream(dir / "levels.index") << c.index;
        ProgramResult run = RunProgram({StackpopProgram().string(), "levels", "check", dir.string()});
        if (c.expected.empty()) {
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            EXPECT_EQ(run.out.find("index"), std::string::npos) << run.out;
        } else {
            EXPECT_EQ(run.status, 1) << run.out << run.err;
            EXPECT_NE(run.out.find(c.expected + "\n"), std::string::npos) << run.out;
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
