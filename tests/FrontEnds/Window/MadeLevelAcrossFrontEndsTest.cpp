// The level after the last shipped one is made on the device from its number
// alone, so every front-end must put the same board in front of the player: the
// window and headless play are run as programs on stores that stand past the
// set, and both boards must be the one the generator makes for that number.
#include "ProgramRunner.h"

#include "Project/Game/LevelLibrary.h"
#include "Project/Levels/LevelIndex.h"
#include "Project/Scripts/Managers/StoredProgress.h"

#include "Platform/Core/Application.h"
#include "Platform/Services/Preferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using Platform::Preferences;
using Board = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A data folder whose store says the player is on 0-based level `index`.
std::filesystem::path StoreAt(const std::string& name, int index) {
    const std::filesystem::path data = FreshDirectory(name);
    Preferences::OpenFile(data / "prefs.sqlite");
    Preferences::SetInt(StoredProgress::kLevelKey, index);
    Preferences::SetInt("Tutorial", 1);
    EXPECT_TRUE(Preferences::SaveUnsaved());
    Preferences::UseMemory(); // lets go of the store, so the program can own it
    return data;
}

// The last `state` line the program printed.
nlohmann::json LastState(const std::string& out) {
    nlohmann::json state;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') state = nlohmann::json::parse(line, nullptr, false);
    return state;
}

Board BoardOf(const nlohmann::json& state) {
    Board board;
    if (!state.is_object() || !state.contains("containers")) return board;
    for (const auto& c : state["containers"]) board.emplace_back(c["name"].get<std::string>(), c["balls"].get<std::vector<std::string>>());
    return board;
}

TEST(MadeLevelAcrossFrontEnds, TheWindowAndHeadlessPlayShowTheSameBoardTheGeneratorMakes) {
    std::unique_ptr<VirtualDisplay> display = VirtualDisplay::Start(1280, 1024);
    if (!display) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";

    const std::filesystem::path shipped = Platform::Application::AssetsPath() / "levels";
    auto library = LevelLibrary::Open(shipped);
    ASSERT_TRUE(library) << library.Error();
    const int count = (*library)->ShippedCount();
    auto index = Levels::LoadLevelIndex(shipped);
    ASSERT_TRUE(index) << index.Error();
    std::set<uint64_t> forms;
    for (const auto& entry : *index) forms.insert(entry.form);

    const Levels::LevelData made = LevelLibrary::MadeLevel(count, forms);
    Board expected;
    for (const auto& c : made.containers) {
        std::vector<std::string> balls;
        for (Levels::BallColor colour : c.startTypes) balls.emplace_back(Levels::BallColorName(colour));
        expected.emplace_back(c.name, balls);
    }

    ASSERT_FALSE(expected.empty());

    const std::filesystem::path script = FreshDirectory("made-level-script") / "state.txt";
    std::ofstream(script) << "wait 0.5\nstate\n";
    struct Run {
        const char* frontEnd;
        std::vector<std::string> environment;
    };
    const Run runs[] = {
        {"--headless", {}},
        {"--window", {display->Environment(), "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.frontEnd);
        const std::filesystem::path data = StoreAt(std::string("made-level") + run.frontEnd, count);
        ProgramResult result = RunProgram({StackpopProgram().string(), "play", run.frontEnd, "--data-dir", data.string(), "--script",
                                           script.string()},
                                          run.environment);
        ASSERT_FALSE(result.timedOut);
        ASSERT_EQ(result.status, 0) << result.err;
        const nlohmann::json state = LastState(result.out);
        ASSERT_TRUE(state.is_object()) << result.out;
        EXPECT_EQ(state["labels"]["level"], "Level " + std::to_string(count + 1));
        EXPECT_EQ(BoardOf(state), expected);
        std::filesystem::remove_all(data);
    }
    std::filesystem::remove_all(script.parent_path());
}

} // namespace
