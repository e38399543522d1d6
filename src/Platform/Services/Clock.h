#pragma once
// The calendar date on the player's device, through one replaceable source:
// the device's local clock by default, a fixed date or any function in tests and
// for a date given on the command line. Days are counted from 1970-01-01, so
// that consecutive dates differ by one whatever the month.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct CivilDate {
    int year = 1970;
    int month = 1; // 1 .. 12
    int day = 1;   // 1 .. 31

    bool operator==(const CivilDate&) const = default;
};

class Clock {
public:
    using Source = std::function<CivilDate()>;

    // Today in the player's local time zone (or as the source set says).
    static CivilDate Today();
    static int TodayNumber() { return DayNumber(Today()); }

    // Replaces the source; an empty one goes back to the device's clock.
    static void SetSource(Source source);
    static void SetToday(CivilDate date);
    static void UseDeviceClock() { SetSource({}); }

    // Days since 1970-01-01 (negative before), and back.
    static int DayNumber(CivilDate date);
    static CivilDate FromDayNumber(int day);

    // "YYYY-MM-DD"; none for anything else or a date that does not exist.
    static std::optional<CivilDate> ParseDate(std::string_view text);
    static std::string Format(CivilDate date);
};

} // namespace Platform
