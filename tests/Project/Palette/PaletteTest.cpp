// The ball colours stay apart for every player: in normal vision and in each of
// the three simulated dichromacies, and from the green base of a playable
// container, which must never read as a ball.
#include "ColourVision.h"

#include "Project/Game/GameConfig.h"
#include "Project/Scripts/Core/Container.h"

#include "Platform/Core/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ColourVision;

namespace {

// Sharma, Wu and Dalal (2005), Table 1: the published CIEDE2000 check pairs.
struct SharmaPair {
    Lab x, y;
    // Given to four decimals, which sets the tolerance of the test that reads it.
    double expected;
};

// Several rows differ only in the last digit of b to straddle a hue difference of 180 degrees.
// With a first colour of (2.49, -0.0010), a second b of 0.0009 leaves the hues just under 180
// apart and their mean near 270; 0.0011 takes them just over, the mean flips to about 90, and the
// expected value jumps from 7.1792 to 7.2195. An error in the wrap-around branches of DeltaE2000
// shows up here first.
const SharmaPair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

struct Swatch {
    std::string name;
    Rgb rgb;
};

// Copies the components unscaled, so they must already be gamma-encoded values in 0..1, as
// SrgbToLinear expects.
Rgb RgbOf(Platform::Color c) { return {c.r, c.g, c.b}; }

// Reads the colours from the game's own game.json, so an edit to that file is checked without
// touching the tests. A failed load is recorded with EXPECT_TRUE, since the ASSERT macros cannot
// be used in a function that returns a value; the calling test is then marked failed even though
// it goes on with an empty list.
std::vector<Swatch> ShippedBallColours() {
    auto loaded = LoadGameConfig(Platform::Application::AssetsPath() / "game.json");
    EXPECT_TRUE(loaded.config) << loaded.error;
    if (!loaded.config) return {};
    // Paired by index with ballColors, so the order here has to follow the order in the config.
    // The names serve only to label failure messages.
    static const char* kNames[] = {"Yellow", "Red", "Blue", "Purple", "Green", "Orange"};
    std::vector<Swatch> swatches;
    for (size_t i = 0; i < loaded.config->ballColors.size(); ++i) swatches.push_back({kNames[i], RgbOf(loaded.config->ballColors[i])});
    return swatches;
}

struct VisionCase {
    Vision vision;
    const char* name;
    // The smallest CIEDE2000 difference accepted under this vision; a pair exactly at the limit
    // passes.
    double minimum;
};

// The simulated visions get half the limit of normal vision, because projecting colours through
// those matrices brings some pairs closer together.
const VisionCase kVisions[] = {
    {Vision::Normal, "normal vision", 20.0},
    {Vision::Protan, "protanopia", 10.0},
    {Vision::Deutan, "deuteranopia", 10.0},
    {Vision::Tritan, "tritanopia", 10.0},
};

} // namespace

TEST(ColourDifference, MatchesThePublishedCiede2000Pairs) {
    for (const SharmaPair& p : kSharmaPairs) {
        SCOPED_TRACE(testing::Message() << "L " << p.x.L << " a " << p.x.a << " b " << p.x.b << " to L " << p.y.L << " a "
                                        << p.y.a << " b " << p.y.b);
        // Half a unit in the fourth decimal: an expected 2.0425 accepts roughly 2.04245 to
        // 2.04255, so any result that rounds to the published figure passes.
        EXPECT_NEAR(DeltaE2000(p.x, p.y), p.expected, 5e-5);
        // Swapping the colours flips the signs of the lightness, chroma and hue differences. The
        // squares do not change, and neither does the rotation term, which multiplies two flipped
        // signs.
        EXPECT_NEAR(DeltaE2000(p.y, p.x), p.expected, 5e-5) << "the difference is symmetric";
    }
}

TEST(ColourDifference, ConvertsSrgbToLab) {
    struct Case {
        Rgb rgb;
        Lab lab;
    } cases[] = {
        {{1, 1, 1}, {100.0, 0.0, 0.0}},
        {{0, 0, 0}, {0.0, 0.0, 0.0}},
        {{1, 0, 0}, {53.2408, 80.0925, 67.2032}},
        {{0, 1, 0}, {87.7347, -86.1827, 83.1793}},
        {{0, 0, 1}, {32.2970, 79.1875, -107.8602}},
        {{0.5, 0.5, 0.5}, {53.3890, 0.0, 0.0}},
    };
    // White and mid grey check that equal channels land on the neutral axis, where a and b are 0.
    // Black goes through the linear branch of LabF, and the three primaries each exercise one
    // column of the RGB to XYZ matrix. The tolerance leaves room for the rounded matrix
    // coefficients.
    for (const Case& c : cases) {
        Lab lab = ToLab(c.rgb);
        EXPECT_NEAR(lab.L, c.lab.L, 0.01);
        EXPECT_NEAR(lab.a, c.lab.a, 0.01);
        EXPECT_NEAR(lab.b, c.lab.b, 0.01);
    }
}

TEST(ColourDifference, DichromatSimulationKeepsWhiteAndMergesTheConfusedPairs) {
    for (Vision v : {Vision::Protan, Vision::Deutan, Vision::Tritan}) {
        // Each row of Machado's matrices sums to 1: white passes unchanged.
        Rgb white = Simulate({1, 1, 1}, v);
        // The rows sum to 1 only within about 1e-6 because their entries are rounded, hence a
        // tolerance and not an exact match.
        EXPECT_NEAR(white.r, 1.0, 1e-3);
        EXPECT_NEAR(white.g, 1.0, 1e-3);
        EXPECT_NEAR(white.b, 1.0, 1e-3);
    }
    // The textbook confusions: red against green fades for the red-green
    // dichromats, blue against green for the tritan.
    const Rgb red{0.8, 0.2, 0.1}, green{0.45, 0.55, 0.1}, blue{0.2, 0.6, 0.8}, teal{0.3, 0.65, 0.55};
    // Compares each pair with itself in normal vision, so no absolute distance is fixed. The
    // red-green pairs must lose more than half of their difference; the tritan pair only has to
    // get closer.
    EXPECT_LT(Distance(red, green, Vision::Protan), Distance(red, green, Vision::Normal) / 2);
    EXPECT_LT(Distance(red, green, Vision::Deutan), Distance(red, green, Vision::Normal) / 2);
    EXPECT_LT(Distance(blue, teal, Vision::Tritan), Distance(blue, teal, Vision::Normal));
}

TEST(BallPalette, EveryPairOfBallColoursStaysApartInEveryVision) {
    std::vector<Swatch> balls = ShippedBallColours();
    // Stops here on a wrong count, since an empty list would leave the loops below with nothing to
    // compare. Six colours make 15 pairs, and four visions make 60 comparisons; j starts at i + 1
    // because the difference is symmetric and a colour is at distance 0 from itself.
    ASSERT_EQ(balls.size(), 6u);
    for (const VisionCase& v : kVisions)
        for (size_t i = 0; i < balls.size(); ++i)
            for (size_t j = i + 1; j < balls.size(); ++j)
                EXPECT_GE(Distance(balls[i].rgb, balls[j].rgb, v.vision), v.minimum)
                    << balls[i].name << " and " << balls[j].name << " in " << v.name;
}

TEST(BallPalette, ThePlayableBaseIsNoBallColour) {
    // Taken from the constant in Container, so changing the base colour there is checked against
    // each ball under the same limits as the balls among themselves.
    const Rgb base = RgbOf(Container::kPlayableBaseColor);
    for (const Swatch& ball : ShippedBallColours())
        for (const VisionCase& v : kVisions)
            EXPECT_GE(Distance(ball.rgb, base, v.vision), v.minimum) << ball.name << " and the playable base in " << v.name;
}
