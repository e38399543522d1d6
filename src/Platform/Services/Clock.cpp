/*
 * Supplies today's date and converts dates to and from day numbers and text. Today asks the source
 * that was set, or the device's clock when there is none. The source has no lock, so it must not
 * be replaced while another thread asks for the date. ParseDate checks that a date exists, while
 * DayNumber and Format take the fields as given.
 */
#include "Platform/Services/Clock.h"

#include <cstdio>
#include <ctime>

namespace Platform {

namespace {

Clock::Source& CurrentSource() {
    static Clock::Source source;
    return source;
}

CivilDate DeviceToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The proleptic Gregorian calendar in plain integer arithmetic (eras of 400
// years), the same on every standard library the game builds with.
int DaysFromCivil(int y, int m, int d) {
    // Years start in March here, so a leap day falls at the end of its year.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 rounds negative years down: -1 belongs to era -1, where plain division gives
    // 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // The fraction gives the days before a month counted from March: 31 for April, 61 for May.
    const int dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days. For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468, so the
    // result is 0.
    return era * 146097 + dayOfEra - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

} // namespace

CivilDate Clock::Today() {
    const Source& source = CurrentSource();
    return source ? source() : DeviceToday();
}

void Clock::SetSource(Source source) { CurrentSource() = std::move(source); }

void Clock::SetToday(CivilDate date) {
    SetSource([date] { return date; });
}

int Clock::DayNumber(CivilDate date) { return DaysFromCivil(date.year, date.month, date.day); }

CivilDate Clock::FromDayNumber(int number) {
    const int z = number + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing. Day 1460, a leap day, gives 1459 / 365 =
    // 3 and stays in year 3, not 4.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    const int d = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yearOfEra + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

std::optional<CivilDate> Clock::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            // The -1 fails the range checks below.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    // The month is checked before DaysInMonth uses it as a table index.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
    return CivilDate{y, m, d};
}

std::string Clock::Format(CivilDate date) {
    char text[16];
    // The remainders bound each field, so even negative values fit the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
    return text;
}

} // namespace Platform
