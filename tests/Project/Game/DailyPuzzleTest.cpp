// The daily puzzle as a player reaches it: one puzzle a day, the same in every
// run, paid once, with a streak that grows by solved days and breaks on a
// missed one, and a clock set back that pays nothing twice.
#include "GameFixture.h"

#include "Project/Game/DailyPuzzle.h"
#include "Project/Scripts/Managers/DailyRecord.h"
#include "Project/Scripts/Managers/StoredProgress.h"

#include "Platform/Services/Clock.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Plays the daily puzzle through the buttons and taps of a running game, on a calendar day the
// test picks. OpenOn stops the session, sets the day and starts again over the stored preferences,
// which carry streak and payment from one day to the next. SolveAndCollect then opens, solves and
// collects the puzzle and returns the change in coins, to be compared with DailyRewardRule. Other
// tests check that rule alone, write damaged records straight into the store, or kill a child
// process and read what it left on disk.
const std::string kLevel = LevelJson({{"A", -1.1f, 0, "Y"}, {"B", 1.1f, 0, "YY"}}, 10, 3, "only");
constexpr Platform::CivilDate kDay{2026, 3, 10};

// Offsets count whole days, so Day(-1) is 9 March 2026 with no month arithmetic.
int Day(int offset) { return Platform::Clock::DayNumber(kDay) + offset; }

} // namespace

class DailyPuzzleGame : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Preferences::SetInt("Tutorial", 1);
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The chosen day is static state that outlives the fixture; left in place, it would reach
        // later tests in the same process.
        Platform::Clock::UseDeviceClock();
    }

    // A new game on `day` with the store as it is (memory, or the file in dataDir).
    void OpenOn(int day, const std::optional<std::filesystem::path>& dataDir = std::nullopt) {
        // The old game ends before the date changes, so no frame of it runs on the new day.
        session_.Stop();
        Platform::Clock::SetToday(Platform::Clock::FromDayNumber(day));
        // The temporary stream closes at the end of this statement, so the level is fully written
        // before the session starts.
        std::ofstream(dir_ / "level100.json") << kLevel;
        SessionOptions o;
        o.levelsPath = dir_;
        o.memoryPreferences = !dataDir;
        o.dataDir = dataDir;
        o.analyticsFile = false;
        const Platform::Status started = session_.Start(o);
        ASSERT_TRUE(started) << started.Error();
        runner_ = std::make_unique<ScriptRunner>(session_);
    }
    void OpenDaily() {
        Button("levels");
        Button("daily");
        Frames(2);
        ASSERT_EQ(State()["play"]["kind"], "daily");
    }
    void Settle() {
        // The limit of 600 frames keeps a move that never finishes from hanging the test.
        for (int i = 0; i < 600 && AnyProcessing(); ++i) Frames(1);
        Frames(30);
    }
    bool AnyProcessing() {
        for (auto& c : Gm().containers)
            if (c && c->processing) return true;
        return false;
    }
    // Plays the day's proven solution through taps.
    void SolveDaily() {
        // The solution is worked out from the date, not read from the board, so the taps fit only
        // if the game dealt the same puzzle. Moves hold container indices, which are turned into
        // names for tapping.
        const auto level = DailyPuzzle::LevelFor(Platform::Clock::Today());
        ASSERT_TRUE(level && level->solution);
        for (const auto& move : *level->solution) {
            Tap(level->containers[static_cast<size_t>(move.from)].name);
            Tap(level->containers[static_cast<size_t>(move.to)].name);
            Settle();
        }
        // The cleared board shows a moment before the panel.
        Wait(GM::kWinHoldSeconds + 0.1f);
        ASSERT_TRUE(State()["panels"]["win"]) << State().dump();
    }
    void CollectAndReload() {
        Button("collect");
        Wait(1.5f);
    }
    // Plays and collects today's puzzle; returns the coins it paid.
    int SolveAndCollect() {
        // Read before the game mode opens, so coins paid at any step up to the reload are counted.
        const int before = Gm().money;
        OpenDaily();
        SolveDaily();
        CollectAndReload();
        EXPECT_FALSE(Preferences::HasKey(StoredProgress::kPendingRewardKey));
        return Gm().money - before;
    }
    int Streak() { return State()["daily"]["streak"]; }
};

TEST_F(DailyPuzzleGame, TheSameDayGivesTheSamePuzzleInEveryRunAndAnotherDayAnother) {
    auto board = [&](int day) {
        OpenOn(day);
        OpenDaily();
        const nlohmann::json s = State();
        // Both boards come from newly started sessions, and the text covers containers, moves and
        // matches, so a difference in any of them shows.
        return s["containers"].dump() + " moves " + s["moveCount"].dump() + " of " + s["matchCount"].dump();
    };
    const std::string first = board(Day(0));
    EXPECT_EQ(board(Day(0)), first);
    EXPECT_NE(board(Day(1)), first);

    // Proven before it is shown, near level 150's difficulty on the curve.
    const auto level = DailyPuzzle::LevelFor(kDay);
    ASSERT_TRUE(level && level->solution);
    // The proven play must fit within the moves the player is given.
    EXPECT_LE(static_cast<int>(level->solution->size()), level->moveCount);
    EXPECT_EQ(level->name, "Daily 2026-03-10");
    EXPECT_GE(level->moveCount, 6);
}

TEST_F(DailyPuzzleGame, ASolvedDayPaysOnceByTheRuleAndTheStreakGrowsDayByDay) {
    const DailyRewardRule rule;
    OpenOn(Day(0));
    EXPECT_EQ(Streak(), 0);
    LogCapture log;
    // The reward counts the solve just made: the streak read 0 before, yet the pay is For(1).
    EXPECT_EQ(SolveAndCollect(), rule.For(1));
    EXPECT_EQ(Streak(), 1);
    EXPECT_TRUE(State()["daily"]["solvedToday"]);
    bool challengeStarted = false;
    for (const std::string& line : log.Lines(LogLevel::Info)) challengeStarted = challengeStarted || line == "XXXChallengeStart20260310";
    EXPECT_TRUE(challengeStarted);
    std::vector<std::string> custom;
    // Copied into a named value, so the loop does not depend on how long the result of State
    // lives.
    const nlohmann::json reports = State()["analytics"];
    for (const auto& r : reports)
        if (r["event"] == "custom") custom.push_back(r["name"].get<std::string>() + ":" + r["level"].dump());
    // Comparing the whole list also catches a wrong order or an extra custom event.
    EXPECT_EQ(custom, (std::vector<std::string>{"DailyCompleted:20260310", "DailyStreak:1"}));

    // The same day again pays nothing and leaves the streak.
    EXPECT_EQ(SolveAndCollect(), 0);
    EXPECT_EQ(Streak(), 1);

    OpenOn(Day(1));
    EXPECT_EQ(Streak(), 1) << "yesterday solved: the streak stands until today ends";
    EXPECT_EQ(SolveAndCollect(), rule.For(2));
    EXPECT_EQ(Streak(), 2);
    EXPECT_EQ(Preferences::GetInt(DailyRecord::kStreakKey), 2);
}

TEST_F(DailyPuzzleGame, AMissedDayRestartsTheStreakAtTheNextOpening) {
    OpenOn(Day(0));
    SolveAndCollect();
    OpenOn(Day(1));
    SolveAndCollect();
    ASSERT_EQ(Streak(), 2);

    // Day(2) is skipped: the last solved day is Day(1), which is no longer yesterday.
    OpenOn(Day(3));
    EXPECT_EQ(Preferences::GetInt(DailyRecord::kStreakKey), 0) << "stored as broken when the game opens";
    EXPECT_EQ(Streak(), 0);
    EXPECT_EQ(SolveAndCollect(), DailyRewardRule{}.For(1));
    EXPECT_EQ(Streak(), 1);
}

TEST_F(DailyPuzzleGame, AClockSetBackPaysNoDayTwice) {
    OpenOn(Day(0));
    SolveAndCollect();
    OpenOn(Day(1));
    SolveAndCollect();

    // Back to a day already paid, and to a day before any solved: neither pays.
    for (int back : {0, -1}) {
        SCOPED_TRACE(back);
        OpenOn(Day(back));
        EXPECT_EQ(State()["winAmount"], Gm().winAmount);
        EXPECT_EQ(SolveAndCollect(), 0);
        EXPECT_EQ(Preferences::GetInt(DailyRecord::kStreakKey), 2);
        // The last solved day must not move back with the clock; at Day(0) the record would no
        // longer show that Day(1) was paid.
        EXPECT_EQ(Preferences::GetInt(DailyRecord::kSolvedDayKey), Day(1));
    }
    // The clock right again: the next day pays and goes on with the streak.
    OpenOn(Day(2));
    EXPECT_EQ(SolveAndCollect(), DailyRewardRule{}.For(3));
    EXPECT_EQ(Streak(), 3);
}

TEST_F(DailyPuzzleGame, TheRewardRuleRisesWithTheStreakUpToItsTop) {
    // The first day pays 20 and each further one 5 more, up to 70: day 10 gives 20 + 9 * 5 = 65,
    // day 11 reaches 70, and a streak of 0 pays like 1.
    const DailyRewardRule rule{20, 5, 70};
    struct Case {
        int streak, coins;
    };
    for (const Case& c : {Case{1, 20}, Case{2, 25}, Case{10, 65}, Case{11, 70}, Case{500, 70}, Case{0, 20}}) {
        SCOPED_TRACE(c.streak);
        EXPECT_EQ(rule.For(c.streak), c.coins);
    }
    // With a step of a million, a plain 32-bit product would overflow from a factor of 2,148 on.
    EXPECT_EQ((DailyRewardRule{1'000'000, 1'000'000, 1'000'000}).For(DailyRecord::kMaxStreak), 1'000'000) << "no overflow";
}

TEST_F(DailyPuzzleGame, DamagedRecordsReadAsSaneOnes) {
    struct Case {
        const char* name;
        int solvedDay, streak, stars;
        // What the game must show for the raw values above. Stars are held to 0 to 3, so 99 reads
        // 3 and -3 reads 0; a streak of 7 reads 0 when its solved day is -100, but stays 7 when
        // that day lies in the future.
        int readStreak, readStars;
    };
    // Today is Day(0).
    const Case cases[] = {
        {"a streak below zero", Day(-1), -4, 2, 0, 2},
        {"stars out of range", Day(0), 3, 99, 3, 3},
        {"a solved day far in the future", DailyRecord::kMaxDay + 50, 7, -3, 7, 0},
        {"a solved day before the epoch", -100, 7, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case an empty store, which also drops the tutorial mark and makes the next
        // line necessary.
        Preferences::UseMemory();
        Preferences::SetInt("Tutorial", 1);
        Preferences::SetInt(DailyRecord::kSolvedDayKey, c.solvedDay);
        Preferences::SetInt(DailyRecord::kStreakKey, c.streak);
        Preferences::SetInt(DailyRecord::kStarsKey, c.stars);
        OpenOn(Day(0));
        EXPECT_EQ(Streak(), c.readStreak);
        EXPECT_EQ(State()["daily"]["stars"], c.readStars);
        Button("levels");
        EXPECT_TRUE(State()["map"].is_object());
        Button("map-close");
    }
}

TEST_F(DailyPuzzleGame, TheDailyRecordAndItsRewardSurviveAKillOnTheWinPanel) {
    const std::filesystem::path data = dir_ / "data";
    // The child inherits a copy of this memory, so its later changes can reach the parent only
    // through the files in data.
    Preferences::UseMemory();
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No test assertions here: the exit status tells the parent what went wrong.
        OpenOn(Day(0), data);
        // _exit skips exit handlers and static destructors, so the child does not run the test
        // program's own shutdown.
        if (!runner_->Execute("button levels") || !runner_->Execute("button daily")) _exit(2);
        Frames(2);
        const auto level = DailyPuzzle::LevelFor(Platform::Clock::Today());
        if (!level || !level->solution) _exit(3);
        for (const auto& move : *level->solution) {
            if (!runner_->Execute("tap " + level->containers[static_cast<size_t>(move.from)].name)) _exit(4);
            if (!runner_->Execute("tap " + level->containers[static_cast<size_t>(move.to)].name)) _exit(4);
            Settle();
        }
        if (!GM::Instance().IsRoundOver()) _exit(5);
        // SIGKILL cannot be caught, so nothing is saved on the way out: the reward must already be
        // on disk although collect was never pressed.
        raise(SIGKILL);
        _exit(6);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the intended kill from an early _exit, whose code names the failed step.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    OpenOn(Day(0), data);
    // The player began with startMoney, so the surplus is what this opening paid out.
    const int paid = Gm().money - Config().startMoney;
    EXPECT_EQ(paid, DailyRewardRule{}.For(1));
    EXPECT_EQ(Streak(), 1);
    EXPECT_TRUE(State()["daily"]["solvedToday"]);
    session_.Stop();
    OpenOn(Day(0), data);
    EXPECT_EQ(Gm().money - Config().startMoney, paid) << "and never a second time";
    session_.Stop();
    // Later tests get a memory store again instead of the file under dir_.
    Preferences::UseMemory();
}
