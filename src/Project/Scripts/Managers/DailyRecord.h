#pragma once
// The daily puzzle's record in the preference store: the last day solved, the
// stars of that day and the streak of consecutive days solved up to it, and the
// day the HUD last announced the puzzle. Every read is clamped like the rest of
// the progress, so a damaged row reads as a sane record.
//
// A day is paid at most once: a solve pays only for a day after the last day
// solved, so a clock set back (or the same day solved again) pays nothing and
// leaves the streak alone.
#include "Platform/Services/PreferenceChanges.h"

class DailyRecord {
public:
    static constexpr const char* kSolvedDayKey = "DailySolvedDay";
    static constexpr const char* kStarsKey = "DailyStars";
    static constexpr const char* kStreakKey = "DailyStreak";
    static constexpr const char* kAnnouncedDayKey = "DailyAnnouncedDay";

    // Day numbers run from 1970-01-01; this is well past any real date.
    static constexpr int kMaxDay = 3'000'000;
    static constexpr int kMaxStreak = kMaxDay;

    // The last day solved; -1 when none.
    static int LastSolvedDay();
    static bool SolvedOn(int day) { return day >= 0 && LastSolvedDay() == day; }
    // Stars of the last day solved, 0 .. 3.
    static int Stars();
    // The streak as it stands on `today`: 0 once a day was missed.
    static int StreakOn(int today);

    // At the start of a game: a streak whose next day passed unsolved is 0 from now on.
    static void ForgetMissedStreak(int today);

    struct Win {
        bool paid = false; // the first solve of a day later than every day solved
        int streak = 0;    // the streak after the win
    };
    // Adds the record of a solve on `day` to `changes`, to be committed with the
    // reward it pays.
    static Win RecordWin(Platform::PreferenceChanges& changes, int day, int stars);

    // Whether the HUD has yet to announce `today`'s puzzle; MarkAnnounced stores that it did.
    static bool AnnouncementDue(int today);
    static void MarkAnnounced(int today);
};
