// `stackpop levels check` as a level designer runs it: a level whose tubes come
// out narrower than a fingertip on the narrowest phone fails the check by name,
// even though it can be won.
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
    EXPECT_NE(run.out.find("1 of 2 levels have tubes narrower than a fingertip on a 1080 x 2520 screen: Eight across"), std::string::npos)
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

} // namespace
