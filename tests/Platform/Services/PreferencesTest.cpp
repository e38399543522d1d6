#include "Platform/Core/Log.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

namespace {

class PreferencesMemory : public ::testing::Test {
protected:
    void SetUp() override { Preferences::UseMemory(); }
    void TearDown() override { Preferences::UseMemory(); }
};

class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override { Preferences::UseMemory(); }
    // Back to memory so the file is closed before the directory goes.
    void TearDown() override { Preferences::UseMemory(); }

    void Reopen() {
        // Going through memory drops the old store and its values first, so what is read next can
        // only have come from the file.
        Preferences::UseMemory();
        Preferences::OpenFile(file_);
    }

    // Must stay above file_, whose initializer uses it: members are initialized in declaration
    // order.
    TempDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

// Stands in for a disk that refuses writes while `full` is set; `disk` is what
// reached it.
class FillingStore : public PreferenceStore {
public:
    // Shared with the test, which hands the store itself over to Preferences but still needs to
    // fill up the disk and look at what it holds.
    struct Disk {
        bool full = false;
        MemoryPreferenceStore kept;
    };
    explicit FillingStore(std::shared_ptr<Disk> disk) : disk_(std::move(disk)) {}
    std::vector<PreferenceEntry> LoadAll() override { return disk_->kept.LoadAll(); }
    void Commit(const PreferenceChanges& changes) override {
        // Thrown before anything is applied, so a refused commit leaves the disk exactly as it
        // was.
        if (disk_->full) throw PreferenceStoreError("disk: full");
        disk_->kept.Commit(changes);
    }

private:
    std::shared_ptr<Disk> disk_;
};

// Fails on loading only, which is the step that decides whether a store is taken into use.
class UnreadableStore : public MemoryPreferenceStore {
public:
    std::vector<PreferenceEntry> LoadAll() override { throw PreferenceStoreError("store: unreadable"); }
};

// Folds the store's log into its file and removes the log, as the last
// connection to close does when nothing asks it not to: the file alone then
// holds every row.
void FoldLogIntoFile(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Nothing else may have the store open at this point, or the log could not be folded in
    // completely; callers switch to UseMemory() first.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

TEST_F(PreferencesMemory, EachKindReadsBackAndNumbersReadAcrossKinds) {
    Preferences::SetInt("Level", 4);
    Preferences::SetFloat("Volume", 0.5f);
    Preferences::SetString("Name", "Ada");

    EXPECT_EQ(Preferences::GetInt("Level"), 4);
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");
    EXPECT_EQ(Preferences::GetInt("Missing"), 0);
    EXPECT_EQ(Preferences::GetInt("Missing", 1), 1);
    EXPECT_EQ(Preferences::GetFloat("Missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("Missing"), "");

    // A hand edit or an older build may have stored a number as another kind:
    // where it says a number, that number is read.
    struct Case {
        PreferenceValue stored;
        int read; // with the default -1
    };
    // Fractions are cut towards zero, so -3.7 gives -3 and not -4. Numbers outside the range of
    // int stop at its ends, as a plain cast of 1e20f would be undefined. Text may have spaces
    // around the number and a sign in front.
    const Case cases[] = {
        {3.7f, 3},
        {-3.7f, -3},
        {1e20f, INT_MAX},
        {-1e20f, INT_MIN},
        {std::string("5"), 5},
        {std::string(" +12 "), 12},
        {std::string("-4"), -4},
        {std::string("99999999999"), INT_MAX},
        {std::string("-999999999999999999999999"), INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Preferences::All().size());
        Preferences::Commit(PreferenceChanges().Set("Odd", c.stored));
        LogCapture log;
        EXPECT_EQ(Preferences::GetInt("Odd", -1), c.read);
        // A number read from another kind is a normal read and warns about nothing.
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_EQ(Preferences::GetFloat("Level", 9.0f), 4.0f);

    // What says no number reads as the default, with one warning per key; the
    // value stays as it was.
    LogCapture log;
    // Text must be a whole number to be read as an int: "3.5" is refused, although the float 3.7
    // above reads as 3.
    const PreferenceValue unreadable[] = {std::string("five"), std::string("3.5"), std::string(""),
                                          std::numeric_limits<float>::quiet_NaN()};
    for (const PreferenceValue& value : unreadable) {
        // A fresh store and an emptied log for each value, so that the one warning counted below
        // belongs to this value alone.
        Preferences::UseMemory();
        Preferences::Commit(PreferenceChanges().Set("Level", value));
        log.Clear();
        EXPECT_EQ(Preferences::GetInt("Level", -1), -1);
        // The repeated read must give the default again without a second warning.
        EXPECT_EQ(Preferences::GetInt("Level", -1), -1);
        ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
        // rfind with position 0 matches only at the start, so a result of 0 means "begins with".
        // The tests below use the same idiom.
        EXPECT_EQ(log.Lines(LogLevel::Warning)[0].rfind("Preferences: \"Level\" holds ", 0), 0u) << log.Lines()[0];
        EXPECT_TRUE(Preferences::HasKey("Level"));
    }
    // Level holds the NaN float of the last round here; a number is not turned into text, so the
    // default comes back.
    EXPECT_EQ(Preferences::GetString("Level", "none"), "none");

    // Writing another kind replaces the kind too.
    Preferences::SetString("Level", "changed");
    EXPECT_EQ(Preferences::GetString("Level"), "changed");
}

TEST_F(PreferencesMemory, DeleteAndListSortedByKey) {
    Preferences::SetInt("Sounds", 0);
    Preferences::SetInt("Level", 2);
    Preferences::SetFloat("Fx", 0.25f);
    Preferences::SetString("Alias", "x");

    // Listed by key, not in the order of writing, and each value keeps its kind.
    EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{
                                      {"Alias", std::string("x")}, {"Fx", 0.25f}, {"Level", 2}, {"Sounds", 0}}));
    EXPECT_EQ(Preferences::All()[1].Kind(), PreferenceKind::Float);

    Preferences::DeleteKey("Level");
    // Deleting a key that does not exist changes nothing.
    Preferences::DeleteKey("NeverThere");
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_EQ(Preferences::GetInt("Level", 7), 7);
    EXPECT_EQ(Preferences::All().size(), 3u);

    Preferences::DeleteAll();
    EXPECT_TRUE(Preferences::All().empty());
    EXPECT_FALSE(Preferences::HasKey("Sounds"));
}

TEST_F(PreferencesMemory, UseMemoryStartsEmpty) {
    Preferences::SetInt("Money", 5);
    Preferences::UseMemory();
    EXPECT_FALSE(Preferences::HasKey("Money"));
}

TEST_F(PreferencesMemory, RefusedChangesHoldInMemoryAndAreSavedWithTheNextChange) {
    auto disk = std::make_shared<FillingStore::Disk>();
    // Filled before UseStore, because the store's contents are loaded at that moment.
    disk->kept.Commit(PreferenceChanges().SetInt("Money", 10).SetInt("Tutorial", 1));
    Preferences::UseStore(std::make_unique<FillingStore>(disk));
    disk->full = true;
    LogCapture log;

    Preferences::SetInt("Money", 20);
    Preferences::SetString("Name", "x");
    Preferences::DeleteKey("Tutorial");
    // Each refusal is one warning naming everything still unsaved.
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "Preferences: could not save \"Money\" (disk: full); kept in memory, saved with the next change",
                  "Preferences: could not save \"Money\", \"Name\" (disk: full); kept in memory, saved with the next change",
                  "Preferences: could not save \"Money\", \"Name\", \"Tutorial\" (disk: full); kept in memory, saved "
                  "with the next change"}));
    // Memory already shows all three changes, while the disk below still holds the values from
    // before the first refusal.
    EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{{"Money", 20}, {"Name", std::string("x")}}));
    EXPECT_TRUE(Preferences::HasUnsavedChanges());
    EXPECT_EQ(disk->kept.LoadAll(), (std::vector<PreferenceEntry>{{"Money", 10}, {"Tutorial", 1}}));

    // The disk has room again: the next change takes the earlier ones with it.
    disk->full = false;
    log.Clear();
    Preferences::SetInt("Level", 2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(Preferences::HasUnsavedChanges());
    // The earlier deletion of Tutorial reaches the disk too, along with Money and Name.
    EXPECT_EQ(disk->kept.LoadAll(),
              (std::vector<PreferenceEntry>{{"Level", 2}, {"Money", 20}, {"Name", std::string("x")}}));

    // A refused DeleteAll is saved as one too, before what follows it.
    disk->full = true;
    Preferences::DeleteAll();
    Preferences::SetInt("Sounds", 0);
    EXPECT_NE(log.Lines(LogLevel::Warning).back().find("the deletion of every key, \"Sounds\""), std::string::npos);
    disk->full = false;
    Preferences::SetInt("Vibrations", 1);
    // The disk held Level, Money and Name. Their absence shows that the deletion was carried out,
    // and Sounds, set after it, shows that the deletion was applied first.
    EXPECT_EQ(disk->kept.LoadAll(), (std::vector<PreferenceEntry>{{"Sounds", 0}, {"Vibrations", 1}}));
}

TEST_F(PreferencesMemory, CommitAppliesItsChangesInOneGo) {
    Preferences::SetInt("Level", 1);
    Preferences::SetInt("Reward", 7);
    // The last change of a key wins, and DeleteAll drops what came before it.
    Preferences::Commit(PreferenceChanges().SetInt("Gone", 1).DeleteAll().SetInt("Level", 2).Delete("Level").SetInt(
        "Money", 30));
    // DeleteAll removes the stored Level and Reward as well as Gone from the same batch. Level is
    // then set and deleted again, which leaves Money.
    EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{{"Money", 30}}));
    // An empty batch is allowed and changes nothing.
    Preferences::Commit(PreferenceChanges());
    EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{{"Money", 30}}));
}

TEST_F(PreferencesMemory, UnreadableStoreIsNotTakenOver) {
    Preferences::SetInt("Level", 3);
    // Loading throws before the new store replaces the old one, and the exception reaches the
    // caller.
    EXPECT_THROW(Preferences::UseStore(std::make_unique<UnreadableStore>()), PreferenceStoreError);
    // The previous store is still the one in use, reads and writes alike.
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
    Preferences::SetInt("Level", 4);
    EXPECT_EQ(Preferences::GetInt("Level"), 4);
}

TEST_F(PreferencesFile, ValuesOfEveryKindSurviveReopening) {
    // Values at the edges of their kinds, and text that would break if it were pasted into SQL or
    // cut at a zero byte. "Embedded" is given its length of 3 because the literal alone would end
    // after the "a". The empty key is a valid key.
    const std::vector<PreferenceEntry> entries = {
        {"Level", 3},
        {"Min", INT_MIN},
        {"Max", INT_MAX},
        {"Volume", 0.75f},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"Huge", std::numeric_limits<float>::max()},
        {"Infinite", -std::numeric_limits<float>::infinity()},
        {"Injection", std::string("x'); DROP TABLE preferences; --")},
        {"Empty", std::string()},
        {"Embedded", std::string("a\0b", 3)},
        {"Unicode", std::string("h\xC3\xA9llo \xE2\x9C\x93")},
        {"key with 'quotes' and \"more\"", 1},
        {"", std::string("empty key")},
    };
    Preferences::OpenFile(file_);
    for (const auto& e : entries) {
        // get_if returns null unless the value has that kind, so one of the three setters runs for
        // each entry.
        if (auto* i = std::get_if<int>(&e.value)) Preferences::SetInt(e.key, *i);
        if (auto* f = std::get_if<float>(&e.value)) Preferences::SetFloat(e.key, *f);
        if (auto* s = std::get_if<std::string>(&e.value)) Preferences::SetString(e.key, *s);
    }
    // The listing before closing is the reference, since All() sorts by key and entries is not
    // sorted.
    const auto written = Preferences::All();
    ASSERT_EQ(written.size(), entries.size());

    Reopen();
    EXPECT_EQ(Preferences::All(), written);
}

TEST_F(PreferencesFile, NanSurvivesReopening) {
    Preferences::OpenFile(file_);
    Preferences::SetFloat("Odd", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    ASSERT_TRUE(Preferences::HasKey("Odd"));
    EXPECT_EQ(Preferences::All()[0].Kind(), PreferenceKind::Float);
    // NaN is unequal to itself, so comparing lists as the test above does would fail. The default
    // of 1 shows that the value was read and not replaced.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("Odd", 1.0f)));
}

TEST_F(PreferencesFile, OverwritesAndDeletesSurviveReopening) {
    Preferences::OpenFile(file_);
    Preferences::SetInt("Money", 10);
    Preferences::SetInt("Money", 26);
    Preferences::SetInt("Tutorial", 1);
    Preferences::SetInt("Level", 1);
    // The row changes kind as well as value, so both must be rewritten for the key.
    Preferences::SetString("Level", "changed kind");
    Preferences::DeleteKey("Tutorial");
    Reopen();
    EXPECT_EQ(Preferences::All(),
              (std::vector<PreferenceEntry>{{"Level", std::string("changed kind")}, {"Money", 26}}));

    Preferences::DeleteAll();
    Reopen();
    EXPECT_TRUE(Preferences::All().empty());
}

TEST_F(PreferencesFile, WritesSurviveTheProcessBeingKilled) {
    Preferences::OpenFile(file_);
    Preferences::SetInt("Old", 1);
    Preferences::SetInt("Money", 5);
    // The file must be closed before the fork: SQLite does not allow a connection to be carried
    // into a child process.
    Preferences::UseMemory();

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // An exception must not leave this block, or the child would go on running the test
        // program as a second copy. _exit ends it without the parent's exit handlers.
        try {
            Preferences::OpenFile(file_);
            Preferences::SetInt("Money", 1234);
            Preferences::SetFloat("Volume", 0.5f);
            Preferences::SetString("Name", "kept");
            Preferences::DeleteKey("Old");
        } catch (...) {
            _exit(2);
        }
        // SIGKILL cannot be caught, so no destructor runs and nothing is closed. What the parent
        // finds later was in the file when each setter returned. The line after it is reached only
        // if the signal could not be sent.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit means the child did not get as far as the kill: code 2 stands for an
    // exception, 3 for a failed raise.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Preferences::OpenFile(file_);
    EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{
                                      {"Money", 1234}, {"Name", std::string("kept")}, {"Volume", 0.5f}}));
}

TEST_F(PreferencesFile, DamagedFilesAreReportedByNameAndLeftUntouched) {
    // A store that was sound, then had pages in its middle overwritten.
    Preferences::OpenFile(file_);
    // 300 values of 200 bytes are about 60,000 bytes, well over the eight pages of 4096 that the
    // check below asks for.
    for (int i = 0; i < 300; ++i) Preferences::SetString("key" + std::to_string(i), std::string(200, 'v'));
    Preferences::UseMemory();
    // The rows may still be in the log, and the bytes taken next must be a complete database on
    // their own.
    FoldLogIntoFile(file_);
    std::string corrupted = ReadWholeFile(file_);
    ASSERT_GT(corrupted.size(), 8u * 4096u);
    // Overwrites bytes 16384 to 24575. The beginning of the file stays intact, so it still looks
    // like a database and the damage has to be found further in.
    for (size_t i = 4 * 4096; i < 6 * 4096; ++i) corrupted[i] = '\xA5';

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage", std::string(5000, 'x'), "file is not a database"},
        {"text file", "Level=3\nMoney=10\n", "file is not a database"},
        {"damaged pages", corrupted, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(file_, c.bytes);
        // Marks the store in use, so the end of the loop can tell that it survived the failed
        // open.
        Preferences::SetInt("Current", 1);
        try {
            Preferences::OpenFile(file_);
            ADD_FAILURE() << "opened a damaged store";
        } catch (const PreferenceStoreError& e) {
            std::string message = e.what();
            EXPECT_EQ(message.rfind(file_.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_TRUE(e.IsDamaged()) << message;
        }
        // Trying to open a damaged file must not write to it or leave a log or journal beside it.
        EXPECT_EQ(ReadWholeFile(file_), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(file_.string() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(file_.string() + "-journal"));
        // The store in use before the failed open is still there.
        EXPECT_EQ(Preferences::GetInt("Current"), 1);
    }
}

TEST_F(PreferencesFile, RowsNotUnderstoodAreLeftOutAndLeftAloneWideNumbersClamped) {
    Preferences::OpenFile(file_);
    Preferences::SetInt("Level", 3);
    Preferences::UseMemory();

    struct Case {
        const char* sql;
        std::optional<PreferenceValue> money; // nothing: left out, with a warning
    };
    // The kind column and the type of the value have to agree: text, a fraction or a blob is no
    // int, a number is no string, and "colour" is no known kind. Numbers of the right sort are
    // accepted but limited, so 1e300 becomes the largest float; a whole number is a valid float.
    const Case cases[] = {
        {"INSERT INTO preferences VALUES ('Money', 'int', 'lots')", std::nullopt},
        {"INSERT INTO preferences VALUES ('Money', 'int', 4.5)", std::nullopt},
        {"INSERT INTO preferences VALUES ('Money', 'int', x'00ff')", std::nullopt},
        {"INSERT INTO preferences VALUES ('Money', 'string', 12)", std::nullopt},
        {"INSERT INTO preferences VALUES ('Money', 'colour', 1)", std::nullopt},
        {"INSERT INTO preferences VALUES ('Money', 'int', 99999999999)", INT_MAX},
        {"INSERT INTO preferences VALUES ('Money', 'int', -99999999999)", INT_MIN},
        {"INSERT INTO preferences VALUES ('Money', 'float', 1e300)", std::numeric_limits<float>::max()},
        {"INSERT INTO preferences VALUES ('Money', 'float', 7)", 7.0f},
    };
    auto storedMoney = [this] {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        std::string row;
        sqlite3_exec(
            db, "SELECT kind || ':' || typeof(value) || ':' || quote(value) FROM preferences WHERE key = 'Money'",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0];
                return 0;
            },
            &row, nullptr);
        sqlite3_close(db);
        return row;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        // The row of the previous case is still in the table, since Preferences leaves such rows
        // alone.
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM preferences WHERE key = 'Money'", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string row = storedMoney();

        LogCapture log;
        Preferences::OpenFile(file_);
        // One row never costs the others.
        EXPECT_EQ(Preferences::GetInt("Level"), 3);
        if (c.money) {
            ASSERT_TRUE(Preferences::HasKey("Money"));
            // Index 1, because Level sorts before Money.
            EXPECT_EQ(Preferences::All()[1].value, *c.money);
            EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
        } else {
            EXPECT_FALSE(Preferences::HasKey("Money"));
            ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
            EXPECT_EQ(log.Lines(LogLevel::Warning)[0].rfind("Preferences: " + file_.string() + ": ignored \"Money\" (", 0), 0u)
                << log.Lines(LogLevel::Warning)[0];
        }
        // Other changes leave the row as it was.
        Preferences::SetInt("Level", 4);
        Preferences::UseMemory();
        EXPECT_EQ(storedMoney(), row);
        Preferences::OpenFile(file_);
        EXPECT_EQ(Preferences::GetInt("Level"), 4);
        // Puts back the value that the next case expects to load.
        Preferences::SetInt("Level", 3);
        Preferences::UseMemory();
    }
}

TEST_F(PreferencesFile, PathThatCannotBeOpenedNamesIt) {
    // A folder in place of the file, and a file in a folder that does not exist. OpenFile does not
    // make the folder, unlike OpenFileOrRecover.
    std::filesystem::path cases[] = {dir_.Path(), dir_ / "missing-dir" / "prefs.sqlite"};
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        try {
            Preferences::OpenFile(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const PreferenceStoreError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path.string() + ": ", 0), 0u) << e.what();
            // Not damaged, merely out of reach; the distinction matters because a damaged file is
            // one that recovery moves aside.
            EXPECT_FALSE(e.IsDamaged()) << e.what();
        }
    }
}

TEST_F(PreferencesFile, ACommitThatFailsHalfWayLeavesNoneOfItInTheFile) {
    Preferences::OpenFile(file_);
    Preferences::SetInt("Level", 1);
    // Another connection to the file: it refuses one row of the next commit,
    // after an earlier row of it was already written, and reads what is stored.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    auto exec = [other](const char* sql) {
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    };
    auto stored = [other] {
        std::string rows;
        sqlite3_exec(
            other, "SELECT key, value FROM preferences ORDER BY key",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += std::string(values[0]) + "=" + values[1] + " ";
                return 0;
            },
            &rows, nullptr);
        return rows;
    };
    exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'Reward' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    LogCapture log;
    Preferences::Commit(PreferenceChanges().SetInt("Level", 2).SetInt("Reward", 16));
    ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("refused"), std::string::npos);
    // Memory keeps both new values although the file took neither.
    EXPECT_EQ(Preferences::GetInt("Level"), 2);
    EXPECT_EQ(Preferences::GetInt("Reward"), 16);
    // Level had already been set to 2 in the transaction when Reward was refused. Finding 1 shows
    // that the whole commit was rolled back.
    EXPECT_EQ(stored(), "Level=1 ");

    // With the refusal gone, the same connection commits again from a clean state.
    exec("DROP TRIGGER refuse");
    Preferences::SetInt("Money", 5);
    EXPECT_FALSE(Preferences::HasUnsavedChanges());
    // Money brings the two refused changes along, so all three are stored by one commit.
    EXPECT_EQ(stored(), "Level=2 Money=5 Reward=16 ");
    sqlite3_close(other);
    Reopen();
    EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{{"Level", 2}, {"Money", 5}, {"Reward", 16}}));
}

TEST_F(PreferencesFile, DamagedStoreIsMovedAsideAndAFreshOneStarts) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"not a database", "Level=3\nMoney=10\n", "file is not a database"},
        {"garbage", std::string(5000, 'x'), "file is not a database"},
    };
    std::vector<std::filesystem::path> asides;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another file in the store's place, without the log the store left.
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file_.string() + suffix);
        // Replaces the store of the previous round, which was closed at the end of the loop, with
        // bytes that are no database.
        WriteWholeFile(file_, c.bytes);
        LogCapture log;
        EXPECT_EQ(Preferences::OpenFileOrRecover(file_), PreferenceOpening::MovedAside);

        // One line says what was wrong and where the file went.
        auto lines = log.Lines(LogLevel::Warning);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        size_t at = lines[0].find("moved it to ");
        ASSERT_NE(at, std::string::npos) << lines[0];
        // 12 is the length of "moved it to "; the path runs from there up to " and started".
        std::filesystem::path aside = lines[0].substr(at + 12, lines[0].find(" and started") - at - 12);
        EXPECT_EQ(aside.parent_path(), dir_.Path());
        EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite.damaged-", 0), 0u) << aside;
        // The file is moved, not rewritten, so its contents can still be recovered by hand.
        EXPECT_EQ(ReadWholeFile(aside), c.bytes);
        asides.push_back(aside);

        // A fresh store is in use, in the file.
        EXPECT_TRUE(Preferences::All().empty());
        Preferences::SetInt("Money", 5);
        // Reading Money back after reopening shows that the fresh store lives in the file and not
        // just in memory.
        Reopen();
        EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{{"Money", 5}}));
        Preferences::UseMemory();
    }
    // Two damaged files within one second keep both.
    EXPECT_NE(asides[0], asides[1]);
    // The first file was not overwritten when the second one was moved aside.
    EXPECT_EQ(ReadWholeFile(asides[0]), cases[0].bytes);
}

TEST_F(PreferencesFile, StoreThatCannotBeWrittenPlaysOnInMemory) {
    // Tests run as root, which writes through any permission: a folder below a
    // regular file can be made by nobody.
    WriteWholeFile(dir_ / "not-a-folder", "x");
    // The first path needs a folder that cannot be made, the second is itself a folder. Neither
    // counts as damage, so nothing is moved.
    const std::filesystem::path cases[] = {dir_ / "not-a-folder" / "data" / "prefs.sqlite", dir_.Path()};
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        // Must be gone after the fallback, which starts from an empty memory store rather than the
        // one in use before.
        Preferences::SetInt("Earlier", 1);
        LogCapture log;
        EXPECT_EQ(Preferences::OpenFileOrRecover(path), PreferenceOpening::InMemory);
        auto lines = log.Lines(LogLevel::Warning);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Preferences: " + path.string() + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("playing on with preferences kept in memory only"), std::string::npos);

        EXPECT_TRUE(Preferences::All().empty());
        Preferences::SetInt("Money", 5);
        EXPECT_EQ(Preferences::GetInt("Money"), 5);
        // The memory store accepts the write, so nothing waits to be saved, even though none of it
        // will outlast the process.
        EXPECT_FALSE(Preferences::HasUnsavedChanges());
    }
    EXPECT_EQ(ReadWholeFile(dir_ / "not-a-folder"), "x");
}

TEST_F(PreferencesFile, OneProcessOwnsTheFileAndOthersPlayOnFromACopy) {
    Preferences::OpenFile(file_);
    Preferences::SetInt("Level", 7);
    // The same process may open it again while the first store still stands.
    Preferences::OpenFile(file_);
    EXPECT_EQ(Preferences::GetInt("Level"), 7);

    // Another process: refused the file, given a copy of what it holds.
    auto inChild = [](const std::function<int()>& body) {
        // Runs the body in a forked child and hands back its exit code. Test failures recorded in
        // the child would stay in its own memory, so the bodies report by number: 0 is success,
        // others name the check that failed, 99 is an exception and -1 an end by signal.
        pid_t child = fork();
        if (child == 0) {
            int code = 99;
            try {
                code = body();
            } catch (...) {
            }
            _exit(code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The parent still has the file open here, which is what makes the child's attempt fail.
    EXPECT_EQ(inChild([this] {
                  try {
                      SqlitePreferenceStore store(file_);
                      return 1;
                  } catch (const PreferenceStoreError& e) {
                      if (!e.IsInUse() || std::string(e.what()) != file_.string() + ": in use by another copy of the game")
                          return 2;
                  }
                  LogCapture log;
                  if (Preferences::OpenFileOrRecover(file_) != PreferenceOpening::ReadCopy) return 3;
                  // The value comes from the owner's file, and the single warning tells that this
                  // process runs on a copy.
                  if (Preferences::GetInt("Level") != 7 || log.Lines(LogLevel::Warning).size() != 1) return 4;
                  Preferences::SetInt("Level", 1); // in this copy's memory only
                  return Preferences::GetInt("Level") == 1 && !Preferences::HasUnsavedChanges() ? 0 : 5;
              }),
              0);
    // Through memory first, so that the 7 is read from the file and not from the values this
    // process already held.
    Preferences::UseMemory();
    Preferences::OpenFile(file_);
    EXPECT_EQ(Preferences::GetInt("Level"), 7) << "the copy wrote nothing";

    // Once the owner lets go, the next process owns it.
    Preferences::UseMemory();
    EXPECT_EQ(inChild([this] {
                  Preferences::OpenFile(file_);
                  Preferences::SetInt("Level", 8);
                  return 0;
              }),
              0);
    // The child left by _exit without closing its store; its hold on the file ended with the
    // process, so the file can be opened here and shows the 8.
    Preferences::OpenFile(file_);
    EXPECT_EQ(Preferences::GetInt("Level"), 8);
}

TEST_F(PreferencesFile, MissingFolderIsMadeAndASoundFileOpens) {
    // Two levels of folders are missing, and both have to be made.
    const std::filesystem::path path = dir_ / "new" / "data" / "prefs.sqlite";
    EXPECT_EQ(Preferences::OpenFileOrRecover(path), PreferenceOpening::Opened);
    Preferences::SetInt("Level", 2);
    Preferences::UseMemory();
    // The second call finds the file made by the first and reports the same result, so Opened
    // covers a new store as well as an existing one.
    EXPECT_EQ(Preferences::OpenFileOrRecover(path), PreferenceOpening::Opened);
    EXPECT_EQ(Preferences::GetInt("Level"), 2);
}
