#include "LevelBuilder.h"

#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/BoardPicture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Levels;
using namespace LevelsTest;

namespace {

TEST(BoardPicture, BackRowsAboveTheFrontWithSlotsMarksAndBlockers) {
    LevelData level = MakeLevel(3, 6, {{"A", "YR", {}, true}, {"B", ""}, {"C", "BBRB", {"A"}}});
    level.name = "Demo";
    level.containers[2].position = {0, 0, 2.5f}; // behind A
    const char* expected =
        "Demo: matchCount 3, moveCount 6, 6 balls\n"
        "\n"
        " | B |\n"
        " | R |\n"
        " | B |\n"
        " | B |\n"
        " +---+\n"
        "  C#\n"
        "\n"
        " |   |  |   |\n"
        " | R |  |   |\n"
        " | Y |  |   |\n"
        " +---+  +---+\n"
        "  A~      B\n"
        "\n"
        "Y Yellow  R Red  B Blue  P Purple  G Green  O Orange\n"
        "# blocked at the start   ~ vanishes once empty\n"
        "C waits for A\n";
    EXPECT_EQ(DrawBoard(level), expected);
}

TEST(BoardFraming, DefaultCameraLooksDownOntoTheBoard) {
    const CameraData camera = DefaultCamera();
    // Straight ahead of the camera is the middle of the screen.
    const float pitch = 40 * 3.14159265f / 180;
    Vector3 ahead = {camera.position[0], camera.position[1] - 10 * std::sin(pitch), camera.position[2] + 10 * std::cos(pitch)};
    auto centre = ProjectToScreen(camera, ahead);
    ASSERT_TRUE(centre);
    EXPECT_NEAR((*centre)[0], 540, 0.5);
    EXPECT_NEAR((*centre)[1], 960, 0.5);

    // Further back on the board is higher on the screen; +x is to the right.
    auto front = ProjectToScreen(camera, {0, 0, 0});
    auto back = ProjectToScreen(camera, {0, 0, 5});
    auto right = ProjectToScreen(camera, {2.2f, 0, 0});
    ASSERT_TRUE(front && back && right);
    EXPECT_LT((*front)[1], (*back)[1]);
    EXPECT_GT((*right)[0], (*front)[0]);
    EXPECT_FALSE(ProjectToScreen(camera, {0, 11, -20}).has_value()); // behind the camera
}

LevelData Grid(int columns, int rows, int matchCount) {
    LevelData level;
    level.name = "grid";
    level.matchCount = matchCount;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            ContainerData container;
            container.name = std::string(1, static_cast<char>('A' + c)) + std::to_string(r);
            container.position = {(static_cast<float>(c) - static_cast<float>(columns - 1) / 2) * 2.2f, 0, 2.5f * static_cast<float>(r)};
            level.containers.push_back(container);
        }
    }
    return level;
}

TEST(BoardFraming, FourColumnsFitTheSceneCameraWiderBoardsGetTheirOwn) {
    EXPECT_TRUE(BoardFits(Grid(4, 3, 4)));
    EXPECT_FALSE(FrameBoard(Grid(4, 3, 4)).has_value());

    for (int columns : {5, 7}) {
        LevelData wide = Grid(columns, 3, 4);
        std::string problem;
        EXPECT_FALSE(BoardFits(wide, &problem));
        EXPECT_NE(problem.find("container A0"), std::string::npos) << problem;
        wide.camera = FrameBoard(wide);
        ASSERT_TRUE(wide.camera.has_value());
        EXPECT_TRUE(BoardFits(wide, &problem)) << problem;
    }
}

} // namespace

// --- framing for the actual screen ------------------------------------------

namespace {

struct ScreenCase {
    const char* name;
    ScreenSize size;
};

const ScreenCase kScreens[] = {
    {"9:21 phone", {1080, 2520}}, {"9:16 phone", {1080, 1920}}, {"3:4 tablet", {1536, 2048}}, {"landscape window", {1600, 900}}};

// The camera pulled `share` of its distance closer to the board's middle.
CameraData Closer(CameraData camera, const LevelData& level, float share) {
    Vector3 middle = {0, 0, 0};
    for (const ContainerData& c : level.containers)
        for (size_t i = 0; i < 3; ++i) middle[i] += c.position[i] / static_cast<float>(level.containers.size());
    for (size_t i = 0; i < 3; ++i) camera.position[i] += (middle[i] - camera.position[i]) * share;
    return camera;
}

} // namespace

TEST(BoardFraming, BoardsFillTheRoomBetweenTheHudBandsOnEveryScreen) {
    const std::pair<const char*, LevelData> boards[] = {
        {"six in a row", Grid(6, 1, 3)}, {"four by three", Grid(4, 3, 4)}, {"seven by two", Grid(7, 2, 3)}, {"three deep", Grid(2, 4, 3)}};
    for (const auto& [boardName, level] : boards) {
        for (const ScreenCase& screen : kScreens) {
            SCOPED_TRACE(::testing::Message() << boardName << " on a " << screen.name);
            const CameraData camera = FrameCamera(level, screen.size);
            const ScreenMargins margins = HudMargins(screen.size);
            std::string problem;
            EXPECT_TRUE(ColumnsFit(level, camera, screen.size, margins, &problem)) << problem;
            // As large as fits (with no limit on how large a tube may grow): a
            // little closer and something leaves the room.
            CameraData largest = camera;
            largest.position = FramePosition(ColumnsOf(level), {}, ViewOf(camera), screen.size, margins, camera.position, 1.0f);
            EXPECT_TRUE(ColumnsFit(level, largest, screen.size, margins, &problem)) << problem;
            EXPECT_FALSE(ColumnsFit(level, Closer(largest, level, 0.03f), screen.size, margins));
            // Every tube stands within a few degrees of upright on screen.
            for (const BoardColumn& column : ColumnsOf(level)) {
                const auto foot = ProjectToScreen(camera, column.base, screen.size);
                const auto head = ProjectToScreen(camera, {column.base[0], column.base[1] + 4, column.base[2]}, screen.size);
                ASSERT_TRUE(foot && head);
                const float lean = std::atan2(std::abs((*head)[0] - (*foot)[0]), (*head)[1] - (*foot)[1]) * 180.0f / 3.14159265f;
                EXPECT_LE(lean, kMostLean + 0.05f);
            }
            // A symmetric board stands in the middle.
            EXPECT_NEAR(camera.position[0], 0.0f, 1e-3f);
        }
    }
}

TEST(BoardFraming, ASmallBoardStopsShortOfFillingALandscapeWindow) {
    const LevelData two = Grid(2, 1, 3);
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        const CameraData camera = FrameCamera(two, screen.size);
        EXPECT_TRUE(ColumnsFit(two, camera, screen.size, HudMargins(screen.size)));
        // Its nearest part is the top of a tube; the base a finger aims at is a little smaller.
        const float largest = kLargestContainerShare * std::min(screen.size.width, screen.size.height);
        const float tube = NarrowestTubeOn(two, camera, screen.size).pixels;
        EXPECT_LE(tube, largest);
        EXPECT_GT(tube, 0.6f * largest);
    }
}

TEST(BoardFraming, WhereTheCameraStartsDoesNotMatter) {
    const LevelData level = Grid(5, 2, 3);
    const std::vector<BoardColumn> columns = ColumnsOf(level);
    const CameraView view = ViewOf(DefaultCamera());
    const ScreenSize screen = {1080, 2520};
    const Vector3 a = FramePosition(columns, {}, view, screen, HudMargins(screen), {0, 11, -12});
    const Vector3 b = FramePosition(columns, {}, view, screen, HudMargins(screen), {40, -3, 25});
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-2f);
}

TEST(BoardFraming, OddInputsLeaveTheCameraFiniteOrWhereItIs) {
    const CameraView view = ViewOf(DefaultCamera());
    const Vector3 from = {1, 2, 3};
    EXPECT_EQ(FramePosition({}, {}, view, {1080, 1920}, {}, from), from);
    EXPECT_EQ(FramePosition(ColumnsOf(Grid(3, 1, 3)), {}, view, {0, 0}, {}, from), from);
    // Margins that leave no room still give a camera that sees the board.
    ScreenMargins greedy;
    greedy.left = greedy.right = greedy.top = greedy.bottom = 0.7f;
    const Vector3 p = FramePosition(ColumnsOf(Grid(3, 1, 3)), {}, view, {1080, 1920}, greedy, from);
    for (float v : p) EXPECT_TRUE(std::isfinite(v));
}

TEST(BoardFraming, TubesNarrowerThanAFingertipOnTheNarrowestPhoneAreNamed) {
    EXPECT_EQ(FingertipProblem(Grid(6, 1, 3)), "");
    EXPECT_EQ(FingertipProblem(Grid(4, 3, 4)), "");
    const std::string problem = FingertipProblem(Grid(8, 1, 3));
    EXPECT_NE(problem.find("narrower than a fingertip (90)"), std::string::npos) << problem;
    EXPECT_NE(problem.find("1080 x 2520"), std::string::npos) << problem;
    // From far off, through a narrow angle of view, a back row is as wide as the front one.
    EXPECT_EQ(FingertipProblem(Grid(5, 4, 3)), "");
    // Tubes a finger still hits can hold balls too small to read on a short phone.
    for (const LevelData& level : {Grid(6, 2, 4), Grid(6, 2, 5)}) {
        const std::string small = FingertipProblem(level);
        EXPECT_NE(small.find("CSS pixels across on a"), std::string::npos) << small;
        EXPECT_GE(NarrowestTubeOn(level, FrameCamera(level, kNarrowestPhone), kNarrowestPhone).pixels, kNarrowestPhone.width * kFingertipShare);
    }
}
