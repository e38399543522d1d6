// The window played by keyboard alone, as a player would: real key presses
// (xdotool, under Xvfb) play the fixture's first level to its win panel and
// collect the reward by its letter; Escape then only asks before the window
// closes, and a second Escape quits.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(STACKPOP_TEST_DATA_DIR).parent_path() / "FrontEnds" / "levels";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(WindowKeyboard, PlaysALevelByKeysAndAsksBeforeQuitting) {
    if (!FindProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    std::unique_ptr<VirtualDisplay> display = VirtualDisplay::Start(1280, 1200);
    if (!display) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    const std::filesystem::path dir = FreshDirectory("window-keys"), data = dir / "data";
    std::filesystem::create_directories(data);

    const std::string x = display->Environment() + " ";
    auto run = [&](const std::string& command) { return std::system((x + command + " >/dev/null 2>&1").c_str()) == 0; };
    auto pause = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
    std::atomic<bool> windowFound{false}, openAfterEscape{false};
    std::thread player([&] {
        if (!run("timeout 60 xdotool search --sync --name '^Stackpop$'")) return;
        windowFound = true;
        run("xdotool search --name '^Stackpop$' windowfocus --sync");
        pause(1.5);
        // The fixture's first level: A onto B, then A onto C; its tubes are keys 1, 2 and 3.
        for (const char* key : {"1", "2", "1", "3"}) {
            run(std::string("xdotool key ") + key);
            pause(1.2);
        }
        pause(3.0); // the last stack clears and the board holds a moment before the win panel
        run("xdotool key c");
        pause(2.0);
        run("xdotool key Escape");
        pause(1.0);
        openAfterEscape = run("xdotool search --name '^Stackpop$'");
        run("xdotool key Escape");
    });
    ProgramResult result = RunProgram({StackpopProgram().string(), "play", "--window", "--levels", kLevels.string(),
                                       "--data-dir", data.string()},
                                      {display->Environment(), "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"}, 90);
    player.join();

    ASSERT_TRUE(windowFound) << result.err;
    EXPECT_FALSE(result.timedOut) << "the second Escape did not close the window";
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(openAfterEscape) << "Escape closed the window without asking";
    const std::string reports = ReadAll(data / "analytics.jsonl");
    EXPECT_NE(reports.find(R"({"event":"complete","level":1})"), std::string::npos) << reports;
    EXPECT_NE(reports.find(R"({"event":"start","level":2})"), std::string::npos) << "the reward was not collected:\n" << reports;
    std::filesystem::remove_all(dir);
}
