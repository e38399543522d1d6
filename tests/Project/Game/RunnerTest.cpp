// The headless runner's command language and start-up failures.
#include "GameFixture.h"

#include "Platform/Core/Application.h"

#include <functional>
#include <sstream>

class Runner : public GameFixture {};

TEST_F(Runner, BadCommandsStopTheRunWithTheirLine) {
    Start({LevelJson({{"A", -1.1f, 0, "R"}, {"B", 1.1f, 0, "R"}})});
    struct Case { const char* script; std::string error; };
    const Case cases[] = {
        {"state\nfly away\n", "script line 2: unknown command \"fly\"\n"},
        {"# comment\n\ntap Q\n", "script line 3: no container named \"Q\"\n"},
        {"press 1\n", "script line 1: press needs two numbers X Y\n"},
        {"wait -1\n", "script line 1: wait needs seconds between 0 and 3600\n"},
        {"wait nan\n", "script line 1: wait needs seconds between 0 and 3600\n"},
        {"frames 1.5\n", "script line 1: frames needs a whole number\n"},
        {"button collect\n", "script line 1: no button named \"collect\" on screen\n"},
        {"key\n", "script line 1: key needs one key name\n"},
        {"state now\n", "script line 1: state takes no arguments\n"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        std::ostringstream out, err;
        // Exit code 2 stands for a script that stopped at a bad command; a script that runs
        // through returns 0.
        EXPECT_EQ(runner_->Run(in, out, err), 2) << c.script;
        EXPECT_EQ(err.str(), c.error);
    }
    // A comment may also follow a command on the same line.
    std::istringstream ok("tap A # select\nwait 0.5\nframes 3\nstate\n");
    std::ostringstream out, err;
    EXPECT_EQ(runner_->Run(ok, out, err), 0);
    // The whole output parses as one JSON value, so the tap, the wait and the frames must print
    // nothing of their own.
    auto state = nlohmann::json::parse(out.str());
    EXPECT_EQ(state["selected"], "A");
    for (const char* key : {"levelIndex", "template", "moveCount", "matchCount", "money", "winAmount", "containers",
                            "panels", "labels", "tutorial", "prefs", "analytics", "sounds", "haptics"})
        EXPECT_TRUE(state.contains(key)) << key;
}

TEST_F(Runner, TapFailsNamingWhatTakesThePressInstead) {
    // D stands behind A.
    Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}, {"D", -1.1f, 2.5f, "Y", "A"}, {"F", 3.3f, 0, "Y"}})});
    // Each case arranges the board, runs its script and expects the error to begin with the given
    // text. The arrangements stay in place for later cases, so the lose panel, which covers the
    // board, has to come last.
    struct Case {
        const char* script;
        std::string error;
        std::function<void()> before = [] {};
    };
    const Case cases[] = {
        // Rows stand apart; pushed right behind A, D hides behind it.
        {"tap D\n", "script line 1: the press at container \"D\" lands on container \"A\" in front of it\n",
         [this] { C("D").GetTransform().SetPosition(C("A").GetTransform().Position() + Vector3(0, 0, 0.8f)); }},
        {"state\ntap F\n", "script line 2: container \"F\" is off the screen",
         [this] { C("F").GetTransform().SetPosition({60, 0, 0}); }},
        // Where on the panel depends on the board's framing; the panel is what matters.
        {"tap B\n", "script line 1: the press at container \"B\" lands on \"LosePanel/",
         [this] { Ui().losePanel->SetActive(true); }},
    };
    for (const auto& c : cases) {
        c.before();
        // The snapshot is taken after the arrangement, so only a change made by the refused tap
        // itself can show up in the comparison.
        const auto board = State()["containers"];
        std::istringstream in(c.script);
        std::ostringstream out, err;
        EXPECT_EQ(runner_->Run(in, out, err), 2) << c.script;
        // Only the beginning is compared, because the rest of a message can depend on how the
        // board is framed.
        EXPECT_EQ(err.str().substr(0, c.error.size()), c.error);
        EXPECT_EQ(State()["containers"], board) << "a refused tap presses nothing";
        EXPECT_FALSE(Gm().selected) << c.script;
    }
    // Out from under the panel, B takes its tap again.
    Ui().losePanel->SetActive(false);
    // Shows that the panel alone stood in the way: the same tap now selects B.
    Tap("B");
    EXPECT_EQ(State()["selected"], "B");
}

// A bad level must fail the start with an error that names the file, the place in it and the
// reason, and must leave earlier progress as it was.
TEST_F(Runner, BadLevelFileFailsTheStartAndLeavesStoredProgressAlone) {
    auto data = dir_ / "data";
    std::filesystem::create_directories(data);
    // Progress from an earlier run.
    Platform::Application::SetDataPath(data);
    Platform::Preferences::OpenFile(Platform::Preferences::DefaultFilePath());
    Platform::Preferences::SetInt("Level", 4);
    Platform::Preferences::SetInt("Money", 321);
    // Leaves the file for an empty store in memory, so the values read at the end can only come
    // from the file.
    Platform::Preferences::UseMemory();

    auto levels = dir_ / "levels";
    std::filesystem::create_directories(levels);
    std::ofstream(levels / "01.json") << LevelJson({{"A", 0, 0, "R"}});
    // The second level names a blocker that does not exist. The first one is valid, so the error
    // has to point at the right file.
    std::ofstream(levels / "02.json") << LevelJson({{"A", 0, 0, "R", "Q"}});

    SessionOptions o;
    o.levelsPath = levels;
    o.dataDir = data;
    o.analyticsFile = false;
    const Platform::Status started = session_.Start(o);
    EXPECT_EQ(started.Error(), (levels / "02.json").string() + ": containers[0].blockers[0]: no container named \"Q\"");

    // Opens the file again to see what the failed start left on disk.
    Platform::Preferences::OpenFile(Platform::Preferences::DefaultFilePath());
    EXPECT_EQ(Platform::Preferences::GetInt("Level"), 4);
    EXPECT_EQ(Platform::Preferences::GetInt("Money"), 321);
    // Goes back to memory so that nothing later writes into this file.
    Platform::Preferences::UseMemory();
}
