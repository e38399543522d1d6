// The terminal front-end end to end: the program plays in a tmux pane, keys are
// sent as a player types them, and the pane is read back.
#include "ProgramRunner.h"

#include "Platform/Services/Preferences.h"

#include <gtest/gtest.h>

#include <regex>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(STACKPOP_TEST_DATA_DIR).parent_path() / "FrontEnds" / "levels";

std::vector<std::string> Rows(const std::string& screen) {
    std::vector<std::string> rows;
    std::istringstream lines(screen);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    return rows;
}

// The hint the front-end keeps on its last line.
bool HintOnRow(const std::string& screen, size_t row) {
    std::vector<std::string> rows = Rows(screen);
    return rows.size() > row && rows[row].find("Press the key under a tube") != std::string::npos;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A tmux server of our own, so the test never touches a player's sessions.
class TmuxPane {
public:
    // A server of its own for every pane: one that is shutting down refuses new sessions.
    explicit TmuxPane(std::filesystem::path tmux)
        : tmux_(std::move(tmux)), socket_("stackpop-test-" + std::to_string(getpid()) + "-" + std::to_string(++panes_)) {}
    ~TmuxPane() { Run({"kill-server"}); }

    bool Start(const std::string& command, int width, int height) {
        return Run({"new-session", "-d", "-s", "game", "-x", std::to_string(width), "-y", std::to_string(height), command}).status == 0;
    }
    void Keys(const std::string& keys) { Run({"send-keys", "-t", "game", keys}); }
    void Resize(int width, int height) {
        Run({"resize-window", "-t", "game", "-x", std::to_string(width), "-y", std::to_string(height)});
    }
    std::string Screen() { return Run({"capture-pane", "-p", "-t", "game"}).out; }
    // Everything the program writes to the pane from now on goes to `file` as it is.
    void RecordTo(const std::filesystem::path& file) { Run({"pipe-pane", "-t", "game", "cat > " + file.string()}); }
    // A pane variable ("alternate_on", "cursor_flag", ...).
    std::string Variable(const std::string& name) {
        std::string out = Run({"display-message", "-p", "-t", "game", "#{" + name + "}"}).out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }

    // Reads the pane until `ready` holds for it or the time is up; returns the last reading.
    std::string WaitFor(const std::function<bool(const std::string&)>& ready, int seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        std::string screen = Screen();
        while (!ready(screen) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            screen = Screen();
        }
        return screen;
    }

private:
    ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {tmux_.string(), "-L", socket_, "-f", "/dev/null"});
        // A UTF-8 locale whatever the test runs under: the game draws lines and dots only there.
        return RunProgram(args, {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=", "LC_CTYPE="}, 30);
    }
    std::filesystem::path tmux_;
    std::string socket_;
    static inline int panes_ = 0;
};

TEST(FrontEndChoice, WithoutADisplayOrATerminalSaysHowToRunHeadless) {
    // Standard input and output are not a terminal here, and there is no display.
    ProgramResult run = RunProgram({StackpopProgram().string()}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("stackpop play --headless"), std::string::npos) << run.err;
    EXPECT_EQ(Count(run.err, "\n"), 1) << run.err;
}

// A display number no X server of this machine answers on.
std::string UnreachableDisplay() {
    for (int n = 4999;; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) return "DISPLAY=:" + std::to_string(n);
}

TEST(FrontEndChoice, ADisplayThatCannotBeReachedOpensNoWindow) {
    // Asked for, the window fails at once with one line saying why.
    ProgramResult window = RunProgram({StackpopProgram().string(), "play", "--window", "--levels", kLevels.string(), "--data-dir",
                                       FreshDirectory("unreachable-window").string()},
                                      {UnreachableDisplay(), "WAYLAND_DISPLAY="}, 30);
    EXPECT_EQ(window.status, 1) << window.err;
    EXPECT_NE(window.err.find("no display for a window (" + UnreachableDisplay().substr(0) + ")"), std::string::npos) << window.err;
    EXPECT_EQ(Count(window.err, "\n"), 1) << window.err;

    // Chosen for the player, the game plays in the terminal instead.
    std::optional<std::filesystem::path> tmux = FindProgram("tmux");
    if (!tmux) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
    const std::filesystem::path dir = FreshDirectory("unreachable-terminal");
    TmuxPane pane(*tmux);
    ASSERT_TRUE(pane.Start("env " + UnreachableDisplay() + " WAYLAND_DISPLAY= " + StackpopProgram().string() + " --levels " +
                               kLevels.string() + " --data-dir " + dir.string() + "; sleep 60",
                           80, 24));
    const std::string screen = pane.WaitFor([](const std::string& s) { return HintOnRow(s, 23); });
    EXPECT_TRUE(HintOnRow(screen, 23)) << screen;
    EXPECT_NE(screen.find("Level 1"), std::string::npos) << screen;
    pane.Keys("q");
    std::filesystem::remove_all(dir);
}

TEST(FrontEndChoice, FrontEndsWithoutPixelsRefuseAScreenshot) {
    for (const char* frontEnd : {"--terminal", "--headless"}) {
        ProgramResult run = RunProgram({StackpopProgram().string(), "play", frontEnd, "--screenshot", "/tmp/never.png"});
        EXPECT_EQ(run.status, 2) << frontEnd;
        EXPECT_NE(run.err.find("--screenshot needs the window"), std::string::npos) << frontEnd << ": " << run.err;
        EXPECT_EQ(Count(run.err, "\n"), 1) << frontEnd << ": " << run.err;
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's exit status, once the shell after it wrote it down.
std::string WaitForStatus(TmuxPane& pane, const std::filesystem::path& status) {
    pane.WaitFor([&](const std::string&) { return std::filesystem::exists(status) && std::filesystem::file_size(status) > 0; });
    std::ifstream in(status);
    std::string code;
    in >> code;
    return code;
}

TEST(TerminalFrontEnd, CtrlCExitsWith130AndGivesTheTerminalBack) {
    std::optional<std::filesystem::path> tmux = FindProgram("tmux");
    if (!tmux) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
    const std::filesystem::path dir = FreshDirectory("terminal-interrupt");
    // The settings of the terminal before and after, as stty reads them.
    std::ostringstream command;
    command << "stty -g > " << (dir / "before").string() << "; " << StackpopProgram().string() << " play --terminal --levels "
            << kLevels.string() << " --data-dir " << dir.string() << " 2>/dev/null; echo $? > " << (dir / "status").string()
            << "; stty -g > " << (dir / "after").string() << "; sleep 60";
    TmuxPane pane(*tmux);
    ASSERT_TRUE(pane.Start(command.str(), 80, 24));
    std::string screen = pane.WaitFor([](const std::string& s) { return HintOnRow(s, 23); });
    ASSERT_TRUE(HintOnRow(screen, 23)) << screen;
    EXPECT_EQ(pane.Variable("alternate_on"), "1");

    pane.Keys("C-c");
    EXPECT_EQ(WaitForStatus(pane, dir / "status"), "130");
    pane.WaitFor([&](const std::string&) { return std::filesystem::exists(dir / "after") && std::filesystem::file_size(dir / "after") > 0; });
    EXPECT_EQ(ReadFile(dir / "after"), ReadFile(dir / "before"));
    EXPECT_EQ(pane.Variable("alternate_on"), "0");
    EXPECT_EQ(pane.Variable("cursor_flag"), "1");
    std::filesystem::remove_all(dir);
}

TEST(TerminalFrontEnd, NoColorAndDumbTerminalsGetNoEscapesTheyCannotUse) {
    std::optional<std::filesystem::path> tmux = FindProgram("tmux");
    if (!tmux) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
    struct Case {
        const char* environment;
        std::vector<std::string> never; // in anything the game writes
    };
    const Case cases[] = {
        {"NO_COLOR=1", {"38;5;", "48;5;"}},
        {"TERM=dumb", {"\x1b"}},
        // A locale without UTF-8: no line drawing, no dots, nothing but ASCII.
        {"LANG=C", {"\xe2", "\xc2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const std::filesystem::path dir = FreshDirectory("terminal-plain");
        const std::filesystem::path output = dir / "output";
        std::ostringstream command;
        // The pause lets the recording begin before the game writes anything.
        command << "sleep 0.5; env " << c.environment << " " << StackpopProgram().string() << " play --terminal --levels "
                << kLevels.string() << " --data-dir " << dir.string() << " 2>/dev/null; echo $? > " << (dir / "status").string()
                << "; sleep 60";
        TmuxPane pane(*tmux);
        ASSERT_TRUE(pane.Start(command.str(), 80, 24));
        pane.RecordTo(output);
        pane.WaitFor([](const std::string& s) { return s.find("Moves 5") != std::string::npos; });
        // A move: the balls lift, fly and pop, the moves count down.
        pane.Keys("1");
        pane.Keys("2");
        std::string screen = pane.WaitFor([](const std::string& s) { return s.find("Moves 4") != std::string::npos; });
        EXPECT_NE(screen.find("Moves 4"), std::string::npos) << screen;
        EXPECT_NE(screen.find(" B "), std::string::npos) << screen; // the balls show their letters
        pane.Keys("q");
        EXPECT_EQ(WaitForStatus(pane, dir / "status"), "0");
        const std::string written = ReadFile(output);
        EXPECT_NE(written.find("Moves"), std::string::npos);
        for (const std::string& never : c.never) EXPECT_EQ(written.find(never), std::string::npos) << never;
        std::filesystem::remove_all(dir);
    }
}

TEST(TerminalFrontEnd, PlaysAMoveAndAWinWithKeys) {
    std::optional<std::filesystem::path> tmux = FindProgram("tmux");
    if (!tmux) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
    const std::filesystem::path dir = FreshDirectory("terminal");
    const std::filesystem::path status = dir / "status";
    std::ostringstream command;
    command << StackpopProgram().string() << " play --terminal --levels " << kLevels.string() << " --data-dir " << dir.string()
            << " 2>" << (dir / "errors").string() << "; echo $? > " << status.string() << "; sleep 60";
    TmuxPane pane(*tmux);
    ASSERT_TRUE(pane.Start(command.str(), 80, 24));

    // Container A holds blue under red, B two reds, C two blues; keys 1, 2 and 3 tap them.
    std::string screen = pane.WaitFor([](const std::string& s) { return s.find("Moves 5") != std::string::npos && HintOnRow(s, 23); });
    ASSERT_NE(screen.find("Level 1"), std::string::npos) << screen;
    EXPECT_EQ(Count(screen, " R "), 3) << screen;
    EXPECT_EQ(Count(screen, " B "), 3) << screen;
    for (const char* key : {"\xe2\x94\x80" "1" "\xe2\x94\x80", "\xe2\x94\x80" "2" "\xe2\x94\x80", "\xe2\x94\x80" "3" "\xe2\x94\x80"})
        EXPECT_NE(screen.find(key), std::string::npos) << key << "\n" << screen;

    // A wider, taller terminal: everything is drawn again to fill it.
    EXPECT_TRUE(HintOnRow(screen, 23)) << screen;
    pane.Resize(100, 30);
    screen = pane.WaitFor([](const std::string& s) { return HintOnRow(s, 29); });
    EXPECT_TRUE(HintOnRow(screen, 29)) << screen;
    EXPECT_FALSE(HintOnRow(screen, 23)) << screen;
    EXPECT_EQ(Count(screen, " R "), 3) << screen;

    // A onto B: the red ball joins the two reds, they pop, and a move is spent.
    pane.Keys("1");
    pane.Keys("2");
    screen = pane.WaitFor([](const std::string& s) { return s.find("Moves 4") != std::string::npos && Count(s, " R ") == 0; });
    EXPECT_NE(screen.find("Moves 4"), std::string::npos) << screen;
    EXPECT_EQ(Count(screen, " R "), 0) << screen;
    EXPECT_EQ(Count(screen, " B "), 3) << screen;

    // A onto C: the last blues pop and the level is won; its panel offers the reward.
    pane.Keys("1");
    pane.Keys("3");
    screen = pane.WaitFor([](const std::string& s) { return s.find("Level complete!") != std::string::npos; });
    EXPECT_NE(screen.find("Level complete!"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[c] Collect"), std::string::npos) << screen;
    EXPECT_EQ(Count(screen, " B "), 0) << screen;
    // The panel hides the whole board: no piece of a tube shows beside it.
    EXPECT_EQ(Count(screen, "\xe2\x94\x98"), 0) << screen;
    EXPECT_EQ(Count(screen, "\xe2\x94\x82   \xe2\x94\x82"), 0) << screen;

    // Collecting pays 2 coins a ball and starts the next level.
    pane.Keys("c");
    screen = pane.WaitFor([](const std::string& s) { return s.find("Level 2") != std::string::npos; });
    EXPECT_NE(screen.find("Level 2"), std::string::npos) << screen;
    EXPECT_NE(screen.find("112"), std::string::npos) << screen;

    pane.Keys("q");
    pane.WaitFor([&](const std::string&) { return std::filesystem::exists(status) && std::filesystem::file_size(status) > 0; });
    std::ifstream in(status);
    std::string code;
    in >> code;
    EXPECT_EQ(code, "0");
    std::filesystem::remove_all(dir);
}

TEST(TerminalFrontEnd, TheLevelMapIsAListOfKeysThatThePageKeysScroll) {
    std::optional<std::filesystem::path> tmux = FindProgram("tmux");
    if (!tmux) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
    const std::filesystem::path dir = FreshDirectory("terminal-map");
    // Thirty levels won: the map opens at level 31.
    Platform::Preferences::OpenFile(dir / "prefs.sqlite");
    Platform::Preferences::SetInt("Level", 30);
    Platform::Preferences::SetInt("Tutorial", 1);
    Platform::Preferences::UseMemory();
    std::ostringstream command;
    command << StackpopProgram().string() << " play --terminal --levels " << kLevels.string() << " --data-dir " << dir.string()
            << " 2>" << (dir / "errors").string() << "; sleep 60";
    TmuxPane pane(*tmux);
    ASSERT_TRUE(pane.Start(command.str(), 70, 34));
    auto keyOf = [](const std::string& screen, const std::string& label) {
        std::smatch found;
        const bool there = std::regex_search(screen, found, std::regex("\\[([a-z])\\] " + label));
        return there ? found[1].str() : std::string();
    };

    std::string screen = pane.WaitFor([&](const std::string& s) { return !keyOf(s, "Level 31").empty(); });
    const std::string levels = keyOf(screen, "Level 31");
    ASSERT_FALSE(levels.empty()) << screen;
    pane.Keys(levels);
    screen = pane.WaitFor([&](const std::string& s) { return !keyOf(s, "31 Play").empty(); });
    EXPECT_FALSE(keyOf(screen, "Back").empty()) << screen;
    EXPECT_FALSE(keyOf(screen, "31 Play").empty()) << screen;
    EXPECT_FALSE(keyOf(screen, "32 Locked").empty()) << screen;

    // A page back: the levels before come into view, each with its key.
    pane.Keys("PPage");
    screen = pane.WaitFor([&](const std::string& s) { return !keyOf(s, "22 Won").empty(); });
    const std::string replay = keyOf(screen, "22 Won");
    ASSERT_FALSE(replay.empty()) << screen;
    EXPECT_EQ(screen.find("31 Play"), std::string::npos) << screen;
    pane.Keys(replay);
    screen = pane.WaitFor([&](const std::string& s) { return !keyOf(s, "Level 22").empty(); });
    EXPECT_FALSE(keyOf(screen, "Level 22").empty()) << "the won level plays again\n" << screen;
    pane.Keys("q");
    std::filesystem::remove_all(dir);
}

TEST(TerminalFrontEnd, TheHintShowsItsMoveAndTheButtonKeysStayPut) {
    std::optional<std::filesystem::path> tmux = FindProgram("tmux");
    if (!tmux) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
    const std::filesystem::path dir = FreshDirectory("terminal-hint");
    TmuxPane pane(*tmux);
    // 44 columns: the controls take two lines, and no button is cut in two.
    ASSERT_TRUE(pane.Start(StackpopProgram().string() + " play --terminal --levels " + kLevels.string() + " --data-dir " +
                               dir.string() + "; sleep 60",
                           44, 24));
    std::string screen = pane.WaitFor([](const std::string& s) { return s.find("[h] Hint") != std::string::npos; });
    ASSERT_NE(screen.find("\xe2\x97\x8f 100"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[h] Hint \xe2\x97\x8f 25"), std::string::npos) << screen;

    // The tutorial already shows the first move, so its hint is free: make that move
    // (A, key 1, red onto B's two reds, which pop) and ask for the next one, A onto C.
    pane.Keys("1");
    pane.Keys("2");
    pane.WaitFor([](const std::string& s) {
        return s.find("Moves 4") != std::string::npos && s.find("\xe2\x94\x82 R \xe2\x94\x82") == std::string::npos;
    });
    // The pop may still be settling on a busy machine; a refused hint costs nothing,
    // so ask again until it answers.
    for (int attempt = 0; attempt < 20; ++attempt) {
        pane.Keys("h");
        screen = pane.WaitFor([](const std::string& s) { return s.find("Hint: ") != std::string::npos || s.find("Wait until") != std::string::npos; });
        if (screen.find("Hint: ") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // The coins count down to the new balance.
    screen = pane.WaitFor([](const std::string& s) { return s.find("Hint: ") != std::string::npos && s.find("\xe2\x97\x8f 75") != std::string::npos; });
    EXPECT_NE(screen.find("Hint: 1 \xe2\x86\x92 3"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\xe2\x97\x8f 75"), std::string::npos) << "charged as the move shows\n" << screen;
    // Both keys of the move stand out on their bases; the third does not.
    EXPECT_NE(screen.find("\xe2\x94\x94 1 \xe2\x94\x98"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\xe2\x94\x94 3 \xe2\x94\x98"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\xe2\x94\x80" "2" "\xe2\x94\x80"), std::string::npos) << screen;

    // A switch keeps its key whichever caption it shows, and moves no other key.
    struct Step {
        const char* key;
        const char* shows;
    } steps[] = {{"s", "[s] Muted"}, {"y", "[y] Hidden"}, {"s", "[s] Sound"}, {"y", "[y] Symbols"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shows);
        pane.Keys(step.key);
        screen = pane.WaitFor([&](const std::string& s) { return s.find(step.shows) != std::string::npos; });
        EXPECT_NE(screen.find(step.shows), std::string::npos) << screen;
        EXPECT_NE(screen.find("[h] Hint \xe2\x97\x8f 25"), std::string::npos) << screen;
    }
    pane.Keys("q");
    std::filesystem::remove_all(dir);
}

} // namespace
