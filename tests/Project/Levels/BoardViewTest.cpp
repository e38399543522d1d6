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
