/*
 * Checks how a canvas scaler turns a screen size and its settings into pixels per canvas unit, and
 * how a canvas picks that factor up. A bare scaler is asked first, without a canvas, through a
 * table of settings and then for exact ratios. The later tests go through a canvas from the
 * factory, whose size is the screen divided by the factor and whose elements grow and shrink with
 * it. They count on the fixture's screen of 1000 x 2000 pixels.
 */
#include "UITestSupport.h"

#include "Platform/Core/Log.h"

#include <cmath>

using namespace Platform;

namespace {

using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;

struct ScalerCase {
    const char* name;
    Mode mode;
    Match match;
    Vector2 reference;
    float matchWidthOrHeight;
    float constantFactor;
    Vector2 screen;
    float factor;
};

// With a 500 x 500 reference on a 1000 x 2000 screen the width ratio is 2 and the height ratio 4.
// Matching blends the logarithms of the two, so halfway gives 2 to the power 1.5, the square root
// of 8, and not the average 3. Expand takes the smaller ratio, shrink the larger.
const ScalerCase kScalerCases[] = {
    {"reference screen", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {1080, 1920}, 0.0f, 1, {1080, 1920}, 1.0f},
    {"double screen, halfway match", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {1080, 1920}, 0.5f, 1, {2160, 3840}, 2.0f},
    {"tall screen, match width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {500, 500}, 0.0f, 1, {1000, 2000}, 2.0f},
    {"tall screen, match height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {500, 500}, 1.0f, 1, {1000, 2000}, 4.0f},
    {"tall screen, halfway is the geometric mean", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {500, 500}, 0.5f, 1, {1000, 2000}, std::sqrt(8.0f)},
    {"match beyond 1 counts as 1", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {500, 500}, 3.0f, 1, {1000, 2000}, 4.0f},
    {"expand keeps the reference visible", Mode::ScaleWithScreenSize, Match::Expand, {500, 500}, 0.0f, 1, {1000, 2000}, 2.0f},
    {"shrink fills the screen", Mode::ScaleWithScreenSize, Match::Shrink, {500, 500}, 0.0f, 1, {1000, 2000}, 4.0f},
    // A reference widened for a 1080 x 2340 phone keeps the design's size relative to the height.
    {"widened reference", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {1535.13f, 2048}, 0.0f, 1, {1080, 2340}, 0.4618f * 2340.0f / 1536.0f},
    {"constant pixel size ignores the screen", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, {500, 500}, 0.0f, 1.5f, {1000, 2000}, 1.5f},
    // Settings that cannot give a factor lay out one unit per pixel.
    {"zero constant factor", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, {500, 500}, 0.0f, 0.0f, {1000, 2000}, 1.0f},
    {"negative constant factor", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, {500, 500}, 0.0f, -2.0f, {1000, 2000}, 1.0f},
    {"zero reference width, match width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {0, 500}, 0.0f, 1, {1000, 2000}, 1.0f},
    {"zero reference width, match height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {0, 500}, 1.0f, 1, {1000, 2000}, 4.0f},
    {"zero reference width, halfway", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {0, 500}, 0.5f, 1, {1000, 2000}, 1.0f},
    {"negative reference, expand", Mode::ScaleWithScreenSize, Match::Expand, {-500, 500}, 0.0f, 1, {1000, 2000}, 1.0f},
    {"not-a-number match", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, {500, 500}, std::nanf(""), 1, {1000, 2000}, 1.0f},
};

} // namespace

TEST_F(UITest, ScalerFactorForScreenSizesAndMatchSettings) {
    CanvasScaler scaler;
    for (const ScalerCase& c : kScalerCases) {
        SCOPED_TRACE(c.name);
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        scaler.scaleFactor = c.constantFactor;
        // The tolerance grows with the expected factor, 4e-5 for a factor of 4, which works
        // because every factor in the table is positive.
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, c.factor * 1e-5f);
    }
}

// A match of 0 or 1 must return the plain quotient to the last bit, so the comparison has no
// tolerance; a trip through logarithms and back could round differently. The first check leaves
// the match at its default, which has to mean width.
TEST_F(UITest, PureMatchGivesTheRatioExactly) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1536.95f, 2048};
    EXPECT_EQ(scaler.ScaleFactorFor({1170, 2532}), 1170.0f / 1536.95f);
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_EQ(scaler.ScaleFactorFor({1170, 2532}), 2532.0f / 2048.0f);
}

TEST_F(UITest, CanvasFollowsTheScreenThroughItsScaler) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    CanvasScaler& scaler = *canvas.GetComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {500, 1000};
    RectTransform& corner = UIFactory::CreateElement("Corner", canvas);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});

    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas.CanvasSize(), Vector2(500, 1000));
    EXPECT_FLOAT_EQ(corner.ScreenRect().width, 200.0f);

    Screen::SetSize(250, 400); // rotation or a resized window
    // Width is matched: 250 / 500 gives 0.5, and the height of 400 pixels then holds 800 units.
    // Factor, size and rectangle are right before any frame has run; the Transform is checked
    // after one.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas.CanvasSize(), Vector2(500, 800));
    EXPECT_FLOAT_EQ(corner.ScreenRect().width, 50.0f);
    Frame();
    EXPECT_EQ(Vector2(corner.GetTransform().Position()), Vector2(250, 400));

    // A switched-off scaler leaves one unit per pixel.
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(UITest, SecondScalerOnACanvasIsReportedAndIgnored) {
    Canvas& canvas = UIFactory::CreateCanvas("HUD");
    canvas.GetComponent<CanvasScaler>()->scaleFactor = 2.0f;
    // The capture has to exist before the second scaler is added, because the warning is expected
    // from adding it, ahead of any question about the factor.
    LogCapture log;
    canvas.GetGameObject().AddComponent<CanvasScaler>().scaleFactor = 4.0f;
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{"\"HUD\" has more than one canvas scaler; only the first one is used"});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
}
