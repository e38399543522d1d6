/*
 * Checks date arithmetic, date text and the replaceable source of today's date. Days are counted
 * from 1970-01-01 as day 0, with earlier dates negative. The source is static and outlives a test,
 * so the last test ends on the device clock.
 */
#include "Platform/Services/Clock.h"

#include <gtest/gtest.h>

using Platform::CivilDate;
using Platform::Clock;

TEST(Clock, DayNumbersAreConsecutiveAcrossMonthsYearsAndLeapDays) {
    struct Case {
        CivilDate date;
        int number;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},     {{1969, 12, 31}, -1},  {{2024, 2, 29}, 19782},
        {{2024, 3, 1}, 19783}, {{2026, 12, 31}, 20818}, {{2027, 1, 1}, 20819},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Clock::Format(c.date));
        EXPECT_EQ(Clock::DayNumber(c.date), c.number);
        EXPECT_EQ(Clock::FromDayNumber(c.number), c.date);
    }
}

TEST(Clock, ParsesOnlyRealDatesInOneSpelling) {
    EXPECT_EQ(Clock::ParseDate("2026-12-26"), (CivilDate{2026, 12, 26}));
    EXPECT_EQ(Clock::ParseDate("2024-02-29"), (CivilDate{2024, 2, 29}));
    // In turn: no leap day, month 13, month 0, missing padding, wrong order, trailing character,
    // nothing, letters.
    for (const char* bad : {"2025-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "26-12-2026", "2026-12-26x", "", "abcd-ef-gh"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Clock::ParseDate(bad));
    }
    EXPECT_EQ(Clock::Format({2026, 1, 5}), "2026-01-05");
}

TEST(Clock, ASetDateHoldsUntilTheDeviceClockIsBack) {
    Clock::SetToday({2026, 7, 4});
    EXPECT_EQ(Clock::Today(), (CivilDate{2026, 7, 4}));
    int calls = 0;
    Clock::SetSource([&] { return Clock::FromDayNumber(20000 + ++calls); });
    // The source is asked again for each query, so the numbers go up. It holds a reference to
    // calls and must be replaced before the test returns.
    EXPECT_EQ(Clock::TodayNumber(), 20001);
    EXPECT_EQ(Clock::TodayNumber(), 20002);
    Clock::UseDeviceClock();
    const CivilDate device = Clock::Today();
    EXPECT_GE(device.year, 2000);
    EXPECT_TRUE(Clock::ParseDate(Clock::Format(device)));
}
