// The window front-end end to end: the program under Xvfb plays a scripted tap,
// and its screenshots are read back where the engine says things are.
#include "ProgramRunner.h"

#include "Project/Game/GameSession.h"
#include "Project/Scripts/Core/Container.h"
#include "Project/Scripts/Managers/GM.h"

#include "Platform/Core/Application.h"
#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UI.h"
#include "FrontEnds/Graphics/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace Platform;

namespace {

const std::filesystem::path kLevels = std::filesystem::path(STACKPOP_TEST_DATA_DIR).parent_path() / "FrontEnds" / "levels";

struct Rgb {
    int r, g, b;
};

// The average colour of a 5 x 5 patch around a screen point (origin bottom left).
Rgb Around(const Pixels& p, Vector2 screen) {
    const int cx = static_cast<int>(screen.x), cy = p.height - 1 - static_cast<int>(screen.y);
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x) {
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
            const uint8_t* px = &p.rgb[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 3];
            sum = {sum.r + px[0], sum.g + px[1], sum.b + px[2]};
            ++n;
        }
    return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : sum;
}

bool Reddish(Rgb c) { return c.r > 110 && c.r > c.g + 50 && c.r > c.b + 25; }
bool Bluish(Rgb c) { return c.b > 120 && c.b > c.r + 50 && c.b > c.g + 20; }

// Where the fixture's things are on a screen of this size, as the engine sees them.
struct Landmarks {
    Vector2 bottomBall, topBall, liftedTopBall; // container A: blue under red; the red one lifts
    Rect caption;                               // the "Level 1" label, screen pixels
};

Landmarks Locate(int width, int height) {
    GameSession session;
    SessionOptions options;
    options.levelsPath = kLevels;
    options.memoryPreferences = true;
    options.analyticsFile = false;
    const Status started = session.Start(options);
    EXPECT_TRUE(started) << started.Error();
    Screen::SetSize(width, height);
    session.Step(); // the board is framed for the new size on the next frame
    Landmarks at{};
    GM* gm = Engine::FindObjectOfType<GM>().Get();
    Camera* camera = gm ? gm->cam.Get() : nullptr;
    if (!gm || !camera || gm->containers.empty() || gm->containers[0]->positions.size() < 3) {
        ADD_FAILURE() << "the fixture level did not load";
        return at;
    }
    auto project = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    };
    const Container& a = *gm->containers[0];
    // Beside the symbol on the ball's face, where the ball shows its own colour.
    const Vector3 beside = camera->GetTransform().Right() * (-0.8f * session.Content().config.ballRadius);
    at.bottomBall = project(a.positions[0]->Position() + beside);
    at.topBall = project(a.positions[1]->Position() + beside);
    // A lifted run rises until its top ball hovers clear of the rim.
    at.liftedTopBall = project(a.GetTransform().Position() + Vector3(0, a.liftedTopHeight, 0) + beside);
    for (const UIDrawItem& item : UI::CollectDrawList())
        if (Ref<Text> text = item.graphic.As<Text>(); text && text->PlainText() == "Level 1") at.caption = item.bounds;
    session.Stop();
    return at;
}

// Bright pixels (the caption's white letters) inside a screen rectangle.
int BrightPixels(const Pixels& p, const Rect& area, int& total) {
    int bright = 0;
    total = 0;
    for (int y = static_cast<int>(area.YMin()); y < static_cast<int>(area.YMax()); ++y)
        for (int x = static_cast<int>(area.XMin()); x < static_cast<int>(area.XMax()); ++x) {
            const int row = p.height - 1 - y;
            if (x < 0 || row < 0 || x >= p.width || row >= p.height) continue;
            const uint8_t* px = &p.rgb[(static_cast<size_t>(row) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 3];
            ++total;
            if (px[0] > 200 && px[1] > 200 && px[2] > 200) ++bright;
        }
    return bright;
}

// Where a level's containers show on a screen of this size, as the game frames
// them: for a playable one the front rim of its base (the tube is glass), for a
// blocked one its cup just under the rim; and the corners of everything it may
// take, lifted balls included.
struct ContainerSpot {
    std::string name;
    bool playable = false;
    Vector2 mark;
    Rect reach;
};

std::vector<ContainerSpot> LocateContainers(const std::filesystem::path& level, int width, int height) {
    GameSession session;
    SessionOptions options;
    options.levelsPath = level;
    options.memoryPreferences = true;
    options.analyticsFile = false;
    const Status started = session.Start(options);
    EXPECT_TRUE(started) << started.Error();
    Screen::SetSize(width, height);
    session.Step();
    std::vector<ContainerSpot> spots;
    GM* gm = Engine::FindObjectOfType<GM>().Get();
    Camera* camera = gm ? gm->cam.Get() : nullptr;
    if (!gm || !camera) {
        ADD_FAILURE() << level << " did not load";
        return spots;
    }
    auto project = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    };
    for (const auto& ref : gm->containers) {
        const Container& c = *ref;
        ContainerSpot spot;
        spot.name = c.Name();
        spot.playable = c.IsTappable();
        const Vector3 base = c.GetTransform().Position();
        const Vector3 top = c.positions.back()->Position() + Vector3(0, 1.45f, 0); // a lifted top ball's crown
        spot.mark = spot.playable ? project(base + Vector3(0, 0.15f, -0.64f)) : project(top - Vector3(0, 1.9f, 0.55f));
        float left = 1e9f, right = -1e9f, bottom = 1e9f, up = -1e9f;
        for (Vector3 p : {base, top})
            for (float dx : {-0.69f, 0.69f})
                for (float dz : {-0.69f, 0.69f}) {
                    const Vector2 s = project(p + Vector3(dx, 0, dz));
                    left = std::min(left, s.x), right = std::max(right, s.x), bottom = std::min(bottom, s.y), up = std::max(up, s.y);
                }
        spot.reach = Rect(left, bottom, right - left, up - bottom);
        spots.push_back(spot);
    }
    session.Stop();
    return spots;
}

bool Greenish(Rgb c) { return c.g > c.r + 25 && c.g > c.b + 10; }
// The blocked look is an opaque grey cup, lit: brighter and less blue than the
// board under it (about 57, 67, 94) and the sky (about 60, 77, 121).
bool GreyCup(Rgb c) { return c.r > 68 && c.g >= c.r && c.b - c.r < 30; }

class WindowFrontEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Tall enough for a 1080 x 2520 window, the narrowest phone at its size.
        display_ = VirtualDisplay::Start(1280, 2600);
        dir_ = FreshDirectory("window");
    }
    static void TearDownTestSuite() {
        display_.reset();
        std::filesystem::remove_all(dir_);
    }
    void SetUp() override {
        if (!display_) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    }

    // Plays in a window with a data folder of its own; returns the screenshot.
    static std::optional<Pixels> Play(const std::string& name, std::vector<std::string> extra) {
        const std::filesystem::path data = dir_ / (name + "-data"), shot = dir_ / (name + ".png");
        std::filesystem::create_directories(data);
        std::vector<std::string> args = {StackpopProgram().string(), "play", "--window", "--levels", kLevels.string(),
                                         "--data-dir", data.string(), "--screenshot", shot.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ProgramResult run = RunProgram(args, {display_->Environment(), "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"});
        EXPECT_FALSE(run.timedOut) << name;
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        return ReadPng(shot);
    }

    static inline std::unique_ptr<VirtualDisplay> display_;
    static inline std::filesystem::path dir_;
};

TEST_F(WindowFrontEndTest, AScriptedTapLiftsTheTopBallAndTheHudShowsTheLevel) {
    const std::filesystem::path script = dir_ / "tap.txt";
    std::ofstream(script) << "tap A\nwait 0.6\n";
    std::optional<Pixels> before = Play("before", {"--frames", "20"});
    std::optional<Pixels> after = Play("after", {"--script", script.string()});
    ASSERT_TRUE(before && after);
    ASSERT_EQ(before->width, after->width);
    ASSERT_EQ(before->height, after->height);
    // Portrait, as a phone holds it.
    EXPECT_LT(before->width, before->height);

    const Landmarks at = Locate(before->width, before->height);
    EXPECT_TRUE(Reddish(Around(*before, at.topBall)));
    EXPECT_FALSE(Reddish(Around(*before, at.liftedTopBall)));
    EXPECT_TRUE(Reddish(Around(*after, at.liftedTopBall)));
    EXPECT_FALSE(Reddish(Around(*after, at.topBall)));
    // The blue ball under it is not part of the run and stays.
    EXPECT_TRUE(Bluish(Around(*before, at.bottomBall)));
    EXPECT_TRUE(Bluish(Around(*after, at.bottomBall)));

    ASSERT_GT(at.caption.width, 0.0f) << "no \"Level 1\" label on the HUD";
    for (const Pixels* shot : {&*before, &*after}) {
        int total = 0;
        int bright = BrightPixels(*shot, at.caption, total);
        // Letters, not an empty chip and not a white block.
        EXPECT_GT(bright, total / 50);
        EXPECT_LT(bright, total / 2);
    }
}

// The widest and deepest shipped boards on the narrowest phone shape, at a
// small window's size and at a phone's own: every container is drawn whole.
TEST_F(WindowFrontEndTest, EveryContainerOfTheWidestBoardsIsOnScreenOnANarrowPhone) {
    const std::filesystem::path shipped = Application::AssetsPath() / "levels";
    // six across in one row, twelve in three rows, three rows of five-ball tubes
    for (const char* level : {"0674", "0995", "0988"}) {
        for (auto [width, height] : {std::pair{432, 960}, std::pair{1080, 2520}}) {
            const std::string name = std::string(level) + "-" + std::to_string(width) + "x" + std::to_string(height);
            SCOPED_TRACE(name);
            const std::filesystem::path file = shipped / (std::string(level) + ".json");
            std::vector<std::string> args = {StackpopProgram().string(), "play", "--window", "--size",
                                             std::to_string(width) + "x" + std::to_string(height), "--levels", file.string(),
                                             "--data-dir", (dir_ / (name + "-data")).string(), "--frames", "10",
                                             "--screenshot", (dir_ / (name + ".png")).string()};
            std::filesystem::create_directories(dir_ / (name + "-data"));
            ProgramResult run = RunProgram(args, {display_->Environment(), "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"});
            ASSERT_EQ(run.status, 0) << run.err;
            std::optional<Pixels> shot = ReadPng(dir_ / (name + ".png"));
            ASSERT_TRUE(shot);
            ASSERT_EQ(shot->width, width);
            ASSERT_EQ(shot->height, height);
            const std::vector<ContainerSpot> spots = LocateContainers(file, width, height);
            ASSERT_FALSE(spots.empty());
            for (const ContainerSpot& spot : spots) {
                EXPECT_TRUE(spot.reach.XMin() >= 0 && spot.reach.XMax() <= static_cast<float>(width) && spot.reach.YMin() >= 0 &&
                            spot.reach.YMax() <= static_cast<float>(height))
                    << spot.name << " reaches past the edge";
                const Rgb seen = Around(*shot, spot.mark);
                EXPECT_TRUE(spot.playable ? Greenish(seen) : GreyCup(seen))
                    << spot.name << (spot.playable ? " (playable)" : " (blocked)") << " shows " << seen.r << "," << seen.g << ","
                    << seen.b << " at " << spot.mark.x << "," << spot.mark.y;
            }
        }
    }
}

TEST_F(WindowFrontEndTest, ABadScriptLineStopsWithItsNumber) {
    const std::filesystem::path script = dir_ / "bad.txt";
    std::ofstream(script) << "tap A\nfly away\n";
    std::filesystem::create_directories(dir_ / "bad-data");
    ProgramResult run = RunProgram({StackpopProgram().string(), "play", "--window", "--levels", kLevels.string(), "--data-dir",
                                    (dir_ / "bad-data").string(), "--script", script.string()},
                                   {display_->Environment(), "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("script line 2: unknown command \"fly\""), std::string::npos) << run.err;
}

TEST_F(WindowFrontEndTest, AScreenshotThatCannotBeWrittenFails) {
    std::filesystem::create_directories(dir_ / "unwritable-data");
    ProgramResult run = RunProgram({StackpopProgram().string(), "play", "--window", "--levels", kLevels.string(), "--data-dir",
                                    (dir_ / "unwritable-data").string(), "--frames", "1", "--screenshot",
                                    (dir_ / "no-such-folder" / "shot.png").string()},
                                   {display_->Environment(), "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the screenshot cannot be written"), std::string::npos) << run.err;
}

// ALSA with a card that is not there prints its errors itself; they belong in the
// log, and the player's terminal gets the game's one warning.
TEST_F(WindowFrontEndTest, TheAudioLibrarysErrorsGoToTheLog) {
    const std::filesystem::path data = dir_ / "no-card-data";
    std::filesystem::create_directories(data);
    ProgramResult run = RunProgram({StackpopProgram().string(), "play", "--window", "--levels", kLevels.string(), "--data-dir",
                                    data.string(), "--frames", "3"},
                                   {display_->Environment(), "SDL_AUDIODRIVER=alsa", "ALSA_CARD=99", "LIBGL_ALWAYS_SOFTWARE=1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
    EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    std::ifstream log(data / "stackpop.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    if (logged.find("no audio output") == std::string::npos) GTEST_SKIP() << "this machine's ALSA opened a device";
    EXPECT_NE(logged.find("audio library: "), std::string::npos) << logged;
}

} // namespace
