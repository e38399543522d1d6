/*
 * Decides what a daily solve pays and how the streak runs on, working from day numbers in the
 * preference store. Reads go straight to the store, while RecordWin only adds its writes to the
 * caller's change set, so nothing of a win is stored until the caller commits it.
 */
#include "Project/Scripts/Managers/DailyRecord.h"

#include "Project/Scripts/Managers/StoredProgress.h"

#include "Platform/Services/Preferences.h"

#include <algorithm>

using Platform::Preferences;

int DailyRecord::LastSolvedDay() {
    if (!Preferences::HasKey(kSolvedDayKey)) return -1;
    return std::clamp(Preferences::GetInt(kSolvedDayKey, -1), -1, kMaxDay);
}

int DailyRecord::Stars() { return std::clamp(Preferences::GetInt(kStarsKey, 0), 0, StoredProgress::kMaxStars); }

int DailyRecord::StreakOn(int today) {
    const int last = LastSolvedDay();
    // With day 10 solved last, the streak still stands on day 11, which can yet be solved, and
    // reads 0 from day 12.
    if (last < 0 || today > last + 1) return 0;
    return std::clamp(Preferences::GetInt(kStreakKey, 0), 0, kMaxStreak);
}

void DailyRecord::ForgetMissedStreak(int today) {
    const int last = LastSolvedDay();
    if (last < 0 || today <= last + 1 || Preferences::GetInt(kStreakKey, 0) == 0) return;
    Preferences::SetInt(kStreakKey, 0);
}

DailyRecord::Win DailyRecord::RecordWin(Platform::PreferenceChanges& changes, int day, int stars) {
    const int earned = std::clamp(stars, 0, StoredProgress::kMaxStars);
    const int last = LastSolvedDay();
    Win win;
    // A day out of range records nothing and returns an unpaid win.
    if (day < 0 || day > kMaxDay) return win;
    if (day <= last) {
        // Solved again, or on a clock set back: no pay, no streak; a better result still counts for its day.
        win.streak = StreakOn(last);
        if (day == last && earned > Stars()) changes.SetInt(kStarsKey, earned);
        return win;
    }
    win.paid = true;
    // After a streak of 4 ending on day 10, solving day 11 gives 5 and solving day 12 gives 1.
    win.streak = day == last + 1 ? std::min(StreakOn(day) + 1, kMaxStreak) : 1;
    changes.SetInt(kSolvedDayKey, day).SetInt(kStarsKey, earned).SetInt(kStreakKey, win.streak);
    return win;
}

bool DailyRecord::AnnouncementDue(int today) {
    return Preferences::GetInt(kAnnouncedDayKey, -1) < today && !SolvedOn(today);
}

void DailyRecord::MarkAnnounced(int today) { Preferences::SetInt(kAnnouncedDayKey, today); }
