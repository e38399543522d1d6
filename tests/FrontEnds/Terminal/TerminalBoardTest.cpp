// The terminal's picture of the real game, composed in-process: which key taps
// which container, and where everything lands on a small terminal.
#include "FrontEnds/Terminal/TerminalFrame.h"

#include "Project/Game/BoardView.h"
#include "Project/Game/GameSession.h"

#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/Services/Audio.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

using namespace Platform;

namespace {

const std::filesystem::path kShippedLevels = std::filesystem::path(STACKPOP_TEST_DATA_DIR).parent_path().parent_path() / "assets" / "levels";

// A on the front row holds a full red stack: tapped twice it clears and vanishes,
// and A2 behind it steps forward. The file lists the containers out of screen order.
const char* kVanishingLevel = R"({"name": "Vanish", "moveCount": 5, "containers": [
  {"name": "A",  "position": [0, 0, 0],    "startTypes": ["Red", "Red", "Red"], "canEmpty": true},
  {"name": "A2", "position": [0, 0, 2.5],  "startTypes": ["Blue", "Blue", "Blue"], "blockers": ["A"]},
  {"name": "C",  "position": [2.2, 0, 0],  "startTypes": ["Green"]},
  {"name": "B",  "position": [-2.2, 0, 0], "startTypes": ["Green", "Green"]}]})";

// Thirteen containers in three rows: more than the single keys.
std::string ThirteenContainers() {
    std::string level = R"({"name": "Crowd", "moveCount": 9, "containers": [)";
    const float xs[] = {-4.4f, -2.2f, 0.0f, 2.2f, 4.4f};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < (row == 0 ? 5 : 4); ++column, ++n) {
            if (n > 0) level += ",";
            const std::string name = std::string(1, static_cast<char>('A' + row)) + std::to_string(column);
            level += R"({"name": ")" + name + R"(", "position": [)" + std::to_string(xs[column]) + ", 0, " + std::to_string(static_cast<float>(row) * 2.5f) +
                     R"(], "canEmpty": true, "startTypes": ["Red"])";
            if (row > 0) level += R"(, "blockers": [")" + std::string(1, static_cast<char>('A' + row - 1)) + std::to_string(column) + R"("])";
            level += "}";
        }
    return level + "]}";
}

bool HasBoardGlyph(const std::string& row) {
    return row.find("\xe2\x94\x82") != std::string::npos || row.find("\xe2\x94\x94") != std::string::npos;
}

// Every container whole with its key, and nothing of the board on the HUD's lines.
void ExpectBoardInside(const std::vector<std::string>& rows, const FrameKeys& frame, size_t containers) {
    ASSERT_EQ(frame.board.size(), containers);
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    for (const BoardKey& k : frame.board) {
        const std::string label = "\xe2\x94\x94\xe2\x94\x80" + k.key;
        EXPECT_NE(all.find(label), std::string::npos) << k.key << "\n" << all;
    }
    for (const std::string& row : rows) {
        const bool hud = row.find("Moves") != std::string::npos || row.find("Tap a tube") != std::string::npos ||
                         row.find("[q] Quit") != std::string::npos || row.find("Sound") != std::string::npos;
        if (hud) {
            EXPECT_FALSE(HasBoardGlyph(row)) << row << "\n" << all;
        }
    }
}

class TerminalBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Preferences::UseMemory();
        Audio::UseRecording();
        Haptics::UseRecording();
        dir_ = std::filesystem::temp_directory_path() / ("stackpop-terminal-board-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        session_.Stop();
        std::filesystem::remove_all(dir_);
        Log::SetEcho(true);
    }

    void StartOn(const std::filesystem::path& levels) {
        SessionOptions options;
        options.levelsPath = levels;
        options.memoryPreferences = true;
        options.analyticsFile = false;
        const auto started = session_.Start(options);
        ASSERT_TRUE(started.Ok()) << started.Error();
        Steps(2);
    }
    void StartWith(const std::string& level) {
        std::ofstream(dir_ / "level.json") << level;
        StartOn(dir_ / "level.json");
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) session_.Step();
    }
    FrameKeys Compose(int width, int height) {
        screen_.Resize(width, height);
        screen_.Clear();
        return ComposeTerminalFrame(screen_, keys_);
    }
    // Types a container's key as a player would: a press at the point the frame gave it.
    void Type(const FrameKeys& frame, const std::string& key) {
        for (const BoardKey& k : frame.board)
            if (k.key == key) {
                Input::QueuePointer(PointerAction::Down, k.screenPoint);
                Input::QueuePointer(PointerAction::Up, k.screenPoint);
                return;
            }
        ADD_FAILURE() << "no container has the key " << key;
    }
    // Container name -> key, as the frame shows them now.
    std::map<std::string, std::string> KeysByName() {
        std::map<std::string, std::string> byName;
        for (const BoardContainerView& c : CaptureBoardView()) byName[c.name] = keys_.KeyOf(c.id);
        return byName;
    }
    // On 40 x 16 (the smallest terminal it plays in) and on 80 x 24.
    void CheckBoardInside(size_t containers, bool onTheSmallest = true) {
        for (auto [width, height] : {std::pair{40, 16}, std::pair{80, 24}}) {
            if (width == 40 && !onTheSmallest) continue;
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            FrameKeys frame = Compose(width, height);
            const std::vector<std::string> rows = Rows();
            ExpectBoardInside(rows, frame, containers);
            // The tutorial's prompt is on screen, on a line of its own.
            bool prompt = false;
            for (const std::string& row : rows) prompt = prompt || row.find("Tap a tube") != std::string::npos;
            EXPECT_TRUE(prompt);
        }
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < screen_.Height(); ++y) rows.push_back(screen_.RowText(y));
        return rows;
    }

    std::filesystem::path dir_;
    GameSession session_;
    TerminalScreen screen_;
    ContainerKeys keys_;
};

TEST_F(TerminalBoardTest, ContainersKeepTheirKeysWhenOneVanishes) {
    StartWith(kVanishingLevel);
    FrameKeys frame = Compose(80, 24);
    // Front row from left to right, then the row behind.
    const std::map<std::string, std::string> before = KeysByName();
    EXPECT_EQ(before, (std::map<std::string, std::string>{{"B", "1"}, {"A", "2"}, {"C", "3"}, {"A2", "4"}}));

    Type(frame, "2");
    Steps(30);
    frame = Compose(80, 24);
    Type(frame, "2");
    Steps(240);
    frame = Compose(80, 24);
    const std::map<std::string, std::string> after = KeysByName();
    EXPECT_EQ(after, (std::map<std::string, std::string>{{"B", "1"}, {"C", "3"}, {"A2", "4"}}));
    // A2 now stands in the front row, still on its own key, and that key taps it.
    ASSERT_EQ(frame.board.size(), 3u);
    const std::string screen = [&] {
        std::string all;
        for (const std::string& row : Rows()) all += row + "\n";
        return all;
    }();
    EXPECT_EQ(screen.find("\xe2\x94\x80" "2" "\xe2\x94\x80"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\xe2\x94\x80" "4" "\xe2\x94\x80"), std::string::npos) << screen;

    // A restarted level deals its keys afresh (the same ones, from the same board).
    bool restarted = false;
    for (const UiButtonKey& b : frame.buttons)
        if (b.label == "Restart") {
            Input::QueuePointer(PointerAction::Down, b.screenPoint);
            Input::QueuePointer(PointerAction::Up, b.screenPoint);
            restarted = true;
        }
    ASSERT_TRUE(restarted);
    Steps(5);
    Compose(80, 24);
    EXPECT_EQ(KeysByName(), before);
}

TEST_F(TerminalBoardTest, MoreThanTwelveContainersGetANumberEach) {
    StartWith(ThirteenContainers());
    FrameKeys frame = Compose(80, 24);
    std::set<std::string> keys;
    for (const BoardKey& k : frame.board) keys.insert(k.key);
    EXPECT_EQ(keys.size(), 13u);
    EXPECT_EQ(*keys.begin(), "01");
    EXPECT_EQ(*keys.rbegin(), "13");
    EXPECT_EQ(keys_.KeyLength(), 2u);
    const std::map<std::string, std::string> byName = KeysByName();
    EXPECT_EQ(byName.at("A0"), "01");
    EXPECT_EQ(byName.at("A4"), "05");
    EXPECT_EQ(byName.at("B0"), "06");
    EXPECT_EQ(byName.at("C3"), "13");
}

TEST_F(TerminalBoardTest, ThreeRowsOfTheShippedSetStayInsideASmallTerminal) {
    // Twelve containers in three rows of full cups: on 40 x 16 the HUD's three lines
    // of buttons leave room for two rows, and the back row is cut (it steps up once
    // the front row is gone), so the whole board is checked on 80 x 24.
    StartOn(kShippedLevels / "0995.json");
    CheckBoardInside(12, false);
}

TEST_F(TerminalBoardTest, ThirteenContainersStayInsideASmallTerminal) {
    StartWith(ThirteenContainers());
    CheckBoardInside(13);
}

} // namespace
