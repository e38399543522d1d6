/*
 * Pins frame-time percentiles, effect ages and font measurements to known values. Each test builds
 * its own object, so nothing carries over between tests, but the order of calls inside one
 * matters: Age calls count for the frame that the next EndFrame closes, and TakeDirtyRows empties
 * the range it reports.
 */
#include "FrontEnds/Graphics/EffectClock.h"
#include "FrontEnds/Graphics/FontSet.h"
#include "FrontEnds/Graphics/FrameStats.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(FrameStats, PercentilesByNearestRank) {
    FrameStats stats;
    EXPECT_EQ(stats.Percentile(0.5), 0.0);
    for (double ms : {9.0, 1.0, 5.0, 3.0, 7.0, 2.0, 8.0, 4.0, 6.0, 100.0}) stats.Add(ms);
    struct Case {
        double share, value;
    };
    // Sorted, the ten samples are 1 to 9 and 100. The rank is the share times ten, rounded up: 0.5
    // takes the 5th, 0.99 the 10th and 0.05 the 1st. A share of 0 still takes the 1st.
    for (Case c : {Case{0.5, 5.0}, Case{0.99, 100.0}, Case{0.9, 9.0}, Case{0.0, 1.0}, Case{1.0, 100.0}, Case{0.05, 1.0}})
        EXPECT_EQ(stats.Percentile(c.share), c.value) << c.share;
}

TEST(EffectClock, AgesWhileShownAndStartsOverWhenShownAgain) {
    EffectClock clock;
    EXPECT_FLOAT_EQ(clock.Age(1, 10.0f), 0.0f);
    clock.EndFrame();
    EXPECT_FLOAT_EQ(clock.Age(1, 10.5f), 0.5f);
    // Key 2 is first asked for at 10.5, so its age counts from there and not from key 1's start.
    EXPECT_FLOAT_EQ(clock.Age(2, 10.5f), 0.0f);
    clock.EndFrame();
    // A frame without key 1: it is forgotten, so showing it again replays its effect.
    EXPECT_FLOAT_EQ(clock.Age(2, 11.0f), 0.5f);
    clock.EndFrame();
    EXPECT_EQ(clock.Tracked(), 1u);
    EXPECT_FLOAT_EQ(clock.Age(1, 12.0f), 0.0f);
}

TEST(FontSet, RasterisesAtRoundedSizesSoAnimatedTextStaysInAFewEntries) {
    struct Case {
        float asked;
        int cached;
    };
    // Sizes are held between 6 and 160, and larger ones round more coarsely: 13.4 goes to 13, but
    // 29 goes to 30.
    for (Case c : {Case{0.0f, 6}, Case{-3.0f, 6}, Case{13.4f, 13}, Case{27.6f, 28}, Case{29.0f, 30}, Case{63.0f, 64},
                   Case{99.0f, 100}, Case{1000.0f, 160}})
        EXPECT_EQ(FontSet::CachedPixelSize(c.asked), c.cached) << c.asked;
}

TEST(FontSet, MeasuresDejaVuAndPacksGlyphsIntoTheAtlas) {
    FontSet fonts;
    if (!fonts.Load("/usr/share/fonts/truetype/dejavu")) GTEST_SKIP() << "DejaVu fonts are not installed";
    GlyphStyle regular{20, false, false}, bold{20, true, false};
    EXPECT_GT(fonts.Advance(bold, U'W'), fonts.Advance(regular, U'W'));
    EXPECT_GT(fonts.Advance(regular, U'W'), fonts.Advance(regular, U'i'));
    EXPECT_LT(fonts.Kerning(regular, U'A', U'V'), 0.0f);
    EXPECT_GT(fonts.Ascent(regular), 0.0f);
    EXPECT_LT(fonts.Descent(regular), 0.0f);

    fonts.TakeDirtyRows();
    AtlasGlyph g = fonts.Glyph(regular, U'g');
    ASSERT_FALSE(g.empty);
    EXPECT_LT(g.bottom, 0.0f); // the tail of a g hangs below the baseline
    EXPECT_GT(g.top, 0.0f);
    auto [first, last] = fonts.TakeDirtyRows();
    EXPECT_LT(first, last);
    EXPECT_EQ(fonts.TakeDirtyRows(), std::make_pair(0, 0));
    // The same glyph again comes from the atlas, scaled to the size asked for.
    AtlasGlyph again = fonts.Glyph({20.4f, false, false}, U'g');
    // 20.4 rounds to the 20 pixel entry the first call made, so no row changes; only the measures
    // are scaled, by 1.02.
    EXPECT_EQ(fonts.TakeDirtyRows(), std::make_pair(0, 0));
    EXPECT_FLOAT_EQ(again.u0, g.u0);
    EXPECT_NEAR(again.top, g.top * 20.4f / 20.0f, 1e-4f);
    EXPECT_TRUE(fonts.Glyph(regular, U' ').empty);
}

} // namespace
