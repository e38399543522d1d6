// What the player earned survives: the game being killed, a store that refuses
// writes, a damaged or unwritable store file, and stored values out of range.
#include "GameFixture.h"

#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/PreferenceStoreError.h"
#include "Project/Scripts/Managers/StoredProgress.h"

#include <climits>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using Platform::Preferences;

namespace {

// Three balls: a reward of 6 coins.
const std::string kWinInOneMove = LevelJson({{"A", -1.1f, 0, "R"}, {"B", 1.1f, 0, "RR"}});
const std::string kSecondLevel = LevelJson({{"A", -1.1f, 0, "Y"}, {"B", 1.1f, 0, "YY"}}, 10, 3, "second");
constexpr int kReward = 6;

// A disk that refuses every write while `full` is set; `kept` is what reached it.
struct Disk {
    bool full = false;
    MemoryPreferenceStore kept;
};

// Preferences takes ownership of the store, so the test keeps its own shared pointer to the Disk:
// through it the test switches `full` during play and reads what was kept.
class DiskStore : public PreferenceStore {
public:
    explicit DiskStore(std::shared_ptr<Disk> disk) : disk_(std::move(disk)) {}
    std::vector<PreferenceEntry> LoadAll() override { return disk_->kept.LoadAll(); }
    void Commit(const PreferenceChanges& changes) override {
        // Throws before `kept` is touched, so a refused commit leaves nothing behind, not even a
        // part of its changes.
        if (disk_->full) throw PreferenceStoreError("prefs.sqlite: disk I/O error");
        disk_->kept.Commit(changes);
    }

private:
    std::shared_ptr<Disk> disk_;
};

} // namespace

class StoredProgressGame : public GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        // The store is shared by the whole process; going back to memory keeps a DiskStore or a
        // store in this test's folder from reaching the next test.
        Preferences::UseMemory();
    }

    // Starts the game with the player's store in dataDir, as the program does.
    void StartWithData(const std::filesystem::path& dataDir) {
        // Every start writes the same two level files again, so a restart differs from the first
        // start only in what dataDir holds.
        std::filesystem::create_directories(dir_ / "levels");
        std::ofstream(dir_ / "levels" / "100.json") << kWinInOneMove;
        std::ofstream(dir_ / "levels" / "101.json") << kSecondLevel;
        SessionOptions o;
        o.levelsPath = dir_ / "levels";
        o.dataDir = dataDir;
        o.analyticsFile = true; // an unwritable folder must not add a line per report
        const Platform::Status started = session_.Start(o);
        ASSERT_TRUE(started) << started.Error();
        runner_ = std::make_unique<ScriptRunner>(session_);
    }

    // Moves A's single ball onto B's two of the same colour, which completes the three. Both
    // levels are laid out this way, so the helper wins either of them. A failed assertion leaves
    // only this helper, not the test that called it.
    void WinTheLevel() {
        Tap("A");
        Tap("B");
        Wait(3);
        ASSERT_TRUE(State()["panels"]["win"]);
    }
    // Collect, then the reload a second later.
    void CollectAndReload() {
        Button("collect");
        Wait(1.5f);
    }
    std::string LevelCaption() { return Ui().levelTexts[0]->GetText(); }
    std::string MoneyLabel() { return Ui().moneyText->GetText(); }
};

// For each kill point a forked child plays up to it and kills itself; the parent then starts on
// the same data folder and sees only what had reached the store by then.
TEST_F(StoredProgressGame, RewardSurvivesTheGameBeingKilledOnTheWinPanelAndIsPaidOnce) {
    enum class KillPoint { OnTheWinPanel, RightAfterCollect };
    for (KillPoint point : {KillPoint::OnTheWinPanel, KillPoint::RightAfterCollect}) {
        SCOPED_TRACE(point == KillPoint::OnTheWinPanel ? "killed on the win panel" : "killed right after collect");
        // A folder for each kill point, so the second round does not begin with the progress of
        // the first.
        const std::filesystem::path data = dir_ / ("data" + std::to_string(static_cast<int>(point)));
        Preferences::UseMemory();

        // The parent is on the memory store at this point, so the child opens the data folder by
        // itself and inherits no open store from it.
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // No test assertions here: the exit status tells the parent what went wrong.
            StartWithData(data);
            Tap("A");
            Tap("B");
            Wait(3);
            // The exit codes tell the steps apart: 2 when the round did not end, 3 when collect
            // was refused, 4 when the kill did not take effect. _exit also skips the exit handlers
            // copied from the parent.
            if (!GM::Instance().IsRoundOver()) _exit(2);
            if (point == KillPoint::RightAfterCollect && !runner_->Execute("button collect")) _exit(3);
            // SIGKILL cannot be caught, so no destructor or shutdown code gets a chance to save
            // anything late.
            raise(SIGKILL);
            _exit(4);
        }
        int status = 0;
        // Waiting for the child to end also means that the parent opens the store only after the
        // other process has let go of it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        // Started again: the next level, with the coins of the one won.
        StartWithData(data);
        // Both kill points lead to the same balance: on the win panel the reward is stored as
        // pending and paid at this start, after collect it is already part of the money.
        const int expected = Config().startMoney + kReward;
        EXPECT_EQ(LevelCaption(), "Level 2");
        EXPECT_EQ(Gm().money, expected);
        EXPECT_EQ(MoneyLabel(), std::to_string(expected));
        EXPECT_FALSE(Preferences::HasKey(StoredProgress::kPendingRewardKey));
        // The win's stars were written with the advance.
        EXPECT_EQ(StoredProgress::BestStars(0), 3);
        session_.Stop();

        // And never a second time.
        StartWithData(data);
        EXPECT_EQ(Gm().money, expected);
        session_.Stop();
    }
}

TEST_F(StoredProgressGame, CollectInPlayPaysOnceAndSettlesThePendingReward) {
    StartWithData(dir_ / "data");
    WinTheLevel();
    // The win itself stores the reward as pending together with the next level; the money follows
    // only at collect. That is what lets a kill in between lose nothing.
    EXPECT_EQ(Preferences::GetInt(StoredProgress::kPendingRewardKey), kReward);
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
    CollectAndReload();
    const int expected = Config().startMoney + kReward;
    EXPECT_EQ(Gm().money, expected);
    EXPECT_EQ(Preferences::GetInt("Money"), expected);
    EXPECT_FALSE(Preferences::HasKey(StoredProgress::kPendingRewardKey));
    EXPECT_EQ(LevelCaption(), "Level 2");
}

TEST_F(StoredProgressGame, RefusedStoreWritesDuringATapACollectAndAWinLetPlayGoOn) {
    auto disk = std::make_shared<Disk>();
    // Set before Start, which plays on the store it finds; StartWithData would bring in one of its
    // own for a data folder.
    Preferences::UseStore(std::make_unique<DiskStore>(disk));
    disk->full = true;
    LogCapture log;
    Start({kWinInOneMove, kSecondLevel});

    // The first move writes "Tutorial", the win "Level" with the reward, collect "Money".
    WinTheLevel();
    EXPECT_TRUE(Gm().IsRoundOver());
    CollectAndReload();
    const int expected = Config().startMoney + kReward;
    EXPECT_EQ(LevelCaption(), "Level 2");
    // Level and money carry over the reload from the values held in memory, although not one
    // commit has reached the disk.
    EXPECT_EQ(Gm().money, expected);
    EXPECT_EQ(MoneyLabel(), std::to_string(expected));
    EXPECT_FALSE(State()["tutorial"][0]);
    // One warning for each refused commit: the first move, the win and the collect. The win's
    // level, reward and stars go in a single commit, so they share a warning.
    ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 3u);
    EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("could not save \"Tutorial\" (prefs.sqlite: disk I/O error)"),
              std::string::npos)
        << log.Lines(LogLevel::Warning)[0];
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
    EXPECT_TRUE(disk->kept.LoadAll().empty());

    // The second level plays on; once the disk takes writes again, the next
    // change saves everything the player has.
    Tap("A");
    disk->full = false;
    Tap("B");
    Wait(3);
    ASSERT_TRUE(State()["panels"]["win"]);
    // The win's commit also carries the changes refused earlier, such as "Tutorial" and "Stars.0".
    // Money holds only the first level's reward, as the second is still pending until collect.
    EXPECT_EQ(disk->kept.LoadAll(), (std::vector<PreferenceEntry>{{"Level", 2},
                                                                   {"Money", expected},
                                                                   {StoredProgress::kPendingRewardKey, kReward},
                                                                   {"Stars.0", 3},
                                                                   {"Stars.1", 3},
                                                                   {"Tutorial", 1}}));
    EXPECT_FALSE(Preferences::HasUnsavedChanges());
}

TEST_F(StoredProgressGame, DamagedStoreIsMovedAsideAndPlayStartsAfresh) {
    const std::filesystem::path data = dir_ / "data";
    std::filesystem::create_directories(data);
    // Plain text where an SQLite database is expected, so the store cannot be opened as one.
    std::ofstream(data / "prefs.sqlite") << "Level=40\nMoney=900\n";
    LogCapture log;
    StartWithData(data);
    EXPECT_EQ(LevelCaption(), "Level 1");
    ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
    // Only the start of the new name is compared, because the rest of it is not fixed.
    EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("moved it to " + (data / "prefs.sqlite.damaged-").string()),
              std::string::npos)
        << log.Lines(LogLevel::Warning)[0];

    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0) {
            ++asides;
            std::ifstream in(entry.path());
            std::string first;
            std::getline(in, first);
            // The old content must still be there under the new name, so the file was moved and
            // not emptied or replaced.
            EXPECT_EQ(first, "Level=40");
        }
    EXPECT_EQ(asides, 1);

    // Winning and starting again on the same folder shows that the fresh store really saves to
    // disk and is not taken for damaged in its turn.
    WinTheLevel();
    CollectAndReload();
    session_.Stop();
    StartWithData(data);
    EXPECT_EQ(LevelCaption(), "Level 2");
    EXPECT_EQ(Gm().money, Config().startMoney + kReward);
}

TEST_F(StoredProgressGame, UnwritableDataFolderPlaysOnInMemory) {
    // Root writes through permissions, so the folder sits below a regular file.
    std::ofstream(dir_ / "a-file") << "x";
    const std::filesystem::path data = dir_ / "a-file" / "stackpop";
    LogCapture log;
    StartWithData(data);
    ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("kept in memory only"), std::string::npos);
    WinTheLevel();
    CollectAndReload();
    EXPECT_EQ(LevelCaption(), "Level 2");
    EXPECT_EQ(Gm().money, Config().startMoney + kReward);
    // Still the one warning from the start: the win and the collect write to memory without a
    // complaint for each change.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(StoredProgressGame, StoredValuesOutOfRangeShowSaneCaptionsAndNeverOverflow) {
    struct Case {
        int level, money;
        std::string caption, balance;
        int levelAfterWin, moneyAfterCollect;
    };
    // Captions show the index plus one, so the highest index, 999999998, reads "Level 999999999".
    // In the last row 999999998 coins plus 6 would make 1000000004 and stop at 999999999. Negative
    // values count as 0, so a win leads to level index 1 and collect to 6 coins.
    const Case cases[] = {
        {INT_MAX, INT_MAX, "Level 999999999", "999999999", StoredProgress::kMaxLevelIndex, StoredProgress::kMaxMoney},
        {-5, -5, "Level 1", "0", 1, kReward},
        {INT_MIN, INT_MIN, "Level 1", "0", 1, kReward},
        {StoredProgress::kMaxLevelIndex - 1, StoredProgress::kMaxMoney - 1, "Level 999999998", "999999998",
         StoredProgress::kMaxLevelIndex, StoredProgress::kMaxMoney},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Preferences::UseMemory();
        Preferences::SetInt("Level", c.level);
        Preferences::SetInt("Money", c.money);
        // There is a single level, so even the largest index has to land on this board for
        // WinTheLevel to work.
        Start({kWinInOneMove});
        EXPECT_EQ(LevelCaption(), c.caption);
        EXPECT_EQ(MoneyLabel(), c.balance);
        WinTheLevel();
        EXPECT_EQ(Preferences::GetInt("Level"), c.levelAfterWin);
        Button("collect");
        // Read without waiting for the reload, since pressing collect already stores the money.
        EXPECT_EQ(Preferences::GetInt("Money"), c.moneyAfterCollect);
        session_.Stop();
    }

    // A pending reward on top of a full purse stays within range too.
    Preferences::UseMemory();
    Preferences::SetInt("Money", INT_MAX);
    // Adding the two as plain ints would overflow. The reward counts as settled and its key goes,
    // even though the full purse cannot take it in.
    Preferences::SetInt(StoredProgress::kPendingRewardKey, INT_MAX);
    Start({kWinInOneMove});
    EXPECT_EQ(Gm().money, StoredProgress::kMaxMoney);
    EXPECT_FALSE(Preferences::HasKey(StoredProgress::kPendingRewardKey));
}

TEST(StoredStars, BestIsKeptPerLevelAndOnlyRaisedReadingDamagedValuesInRange) {
    Preferences::UseMemory();
    EXPECT_EQ(StoredProgress::BestStars(4), 0);

    struct Step {
        int stars, best;
    };
    // A worse or equal result writes nothing; a better one replaces the best.
    const Step steps[] = {{2, 2}, {1, 2}, {2, 2}, {3, 3}, {1, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.stars);
        Platform::PreferenceChanges changes;
        StoredProgress::RecordStars(changes, 4, s.stars);
        // Checked before the commit, while BestStars still gives the best of the earlier steps:
        // recording 1 after 2 leaves the changes empty, recording 3 does not.
        EXPECT_EQ(changes.Empty(), s.stars <= StoredProgress::BestStars(4));
        Preferences::Commit(changes);
        EXPECT_EQ(StoredProgress::BestStars(4), s.best);
    }
    EXPECT_EQ(Preferences::GetInt("Stars.4"), 3);
    EXPECT_EQ(StoredProgress::BestStars(3), 0);
    EXPECT_EQ(StoredProgress::BestStars(5), 0);

    // Values out of range are brought into 0 to 3 when read: 99 counts as 3 and -2 as 0.
    Preferences::SetInt("Stars.7", 99);
    Preferences::SetInt("Stars.8", -2);
    EXPECT_EQ(StoredProgress::BestStars(7), 3);
    EXPECT_EQ(StoredProgress::BestStars(8), 0);
    Preferences::UseMemory();
}
