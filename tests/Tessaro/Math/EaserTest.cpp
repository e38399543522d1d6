/*
 * These tests cover two ways to run an eased value over time: a static function that advances a
 * progress variable owned by the caller, and an object that keeps the progress itself. Both move
 * by time step divided by duration, hold the progress within 0 to 1 and then apply the curve to
 * the new progress. The object's Update also tells whether it is still running, and the step that
 * reaches 1 already returns false.
 */
#include "Tessaro/Math/Easer.h"
#include "Tessaro/Math/Easing.h"

#include <gtest/gtest.h>

#include <vector>

using Tessaro::Easer;
using Tessaro::Easing;
using Ease = Easing::EaseType;

TEST(Easing, AdvancingOverloadStepsClampsAndStoresTheProgress) {
    struct Case {
        const char* what;
        float start;
        float duration;
        float deltaTime;
        bool reverse;
        Ease type;
        float progress;
        float result;
    };
    // With duration 2 a step of 0.5 moves the progress by 0.25, so 0.9 ends at 1 after clamping or
    // at 0.65 in reverse. In the quadratic case 0.25 + 0.25 = 0.5, and its square is 0.25. The
    // last case would be 0 / 0 without special care.
    const Case cases[] = {
        {"forward, clamped at 1", 0.9f, 2.0f, 0.5f, false, Ease::Linear, 1.0f, 1.0f},
        {"backward", 0.9f, 2.0f, 0.5f, true, Ease::Linear, 0.65f, 0.65f},
        {"backward, clamped at 0", 0.1f, 1.0f, 0.5f, true, Ease::Linear, 0.0f, 0.0f},
        {"a negative step without reverse", 0.5f, 1.0f, -0.25f, false, Ease::Linear, 0.25f, 0.25f},
        {"the curve applies to the new progress", 0.25f, 1.0f, 0.25f, false, Ease::QuadraticEaseIn, 0.5f, 0.25f},
        {"zero duration completes at once", 0.0f, 0.0f, 0.1f, false, Ease::Linear, 1.0f, 1.0f},
        {"zero duration and zero step end complete, not NaN", 0.3f, 0.0f, 0.0f, false, Ease::CubicEaseIn, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // A copy, because the call writes the new progress back through its first argument.
        float progress = c.start;
        float result = Easing::Interpolate(progress, c.duration, c.deltaTime, c.reverse, c.type);
        EXPECT_FLOAT_EQ(progress, c.progress) << c.what;
        EXPECT_FLOAT_EQ(result, c.result) << c.what;
    }
    float progress = 0.0f;
    EXPECT_FLOAT_EQ(Easing::Interpolate(progress, 4.0f, 1.0f), 0.25f) << "defaults: forward, linear";
}

TEST(Easer, RunsFromZeroToOneOverItsDuration) {
    Easer easer;
    EXPECT_EQ(easer.Duration(), 1.0f);
    EXPECT_EQ(easer.EaseType(), Ease::Linear);
    struct Step {
        bool running;
        float time;
    };
    // Quarters are exact in binary, so the fourth step lands on 1 without a rounding rest. The
    // fifth shows that a finished easer stays there.
    const Step steps[] = {{true, 0.25f}, {true, 0.5f}, {true, 0.75f}, {false, 1.0f}, {false, 1.0f}};
    for (const Step& s : steps) {
        EXPECT_EQ(easer.Update(0.25f), s.running);
        EXPECT_FLOAT_EQ(easer.Time(), s.time);
        EXPECT_FLOAT_EQ(easer.InterpolatedValue(), s.time);
    }

    easer.Reset();
    EXPECT_EQ(easer.Time(), 0.0f);
    EXPECT_EQ(easer.InterpolatedValue(), 0.0f);
    easer.SetEaseType(Ease::QuadraticEaseIn);
    EXPECT_TRUE(easer.Update(0.5f));
    EXPECT_FLOAT_EQ(easer.InterpolatedValue(), 0.25f) << "starts again from 0, with the new curve";
    // 0.5 - 0.75 would be -0.25; being held at 0 does not count as finished.
    EXPECT_TRUE(easer.Update(-0.75f));
    EXPECT_EQ(easer.Time(), 0.0f) << "a negative step moves back and stops at 0";
}

TEST(Easer, DurationSetsTheSpeed) {
    Easer twoSeconds;
    twoSeconds.SetDuration(2.0f);
    EXPECT_TRUE(twoSeconds.Update(0.5f));
    EXPECT_FLOAT_EQ(twoSeconds.Time(), 0.25f);
    twoSeconds.SetDuration(0.5f); // takes effect at the next update
    EXPECT_TRUE(twoSeconds.Update(0.25f));
    // The progress of 0.25 is kept when the duration changes, and the new step adds 0.25 / 0.5 =
    // 0.5.
    EXPECT_FLOAT_EQ(twoSeconds.Time(), 0.75f);

    Easer instant;
    instant.SetDuration(0.0f);
    EXPECT_FALSE(instant.Update(0.01f)) << "zero duration: infinite speed";
    EXPECT_EQ(instant.Time(), 1.0f);
    EXPECT_EQ(instant.InterpolatedValue(), 1.0f);

    Easer initialised;
    initialised.Init();
    EXPECT_TRUE(initialised.Update(0.5f));
    EXPECT_FLOAT_EQ(initialised.Time(), 0.5f);
}
