#include "Platform/Services/MemoryPreferenceStore.h"
#include "Platform/Services/Preferences.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>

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
        Preferences::UseMemory();
        Preferences::OpenFile(file_);
    }

    TempDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

// Stands in for a disk that refuses writes.
class FailingStore : public PreferenceStore {
public:
    std::vector<PreferenceEntry> LoadAll() override { return {{"Money", 10}}; }
    void Write(const std::string&, const PreferenceValue&) override { throw PreferenceStoreError("disk: full"); }
    void Delete(const std::string&) override { throw PreferenceStoreError("disk: full"); }
    void DeleteAll() override { throw PreferenceStoreError("disk: full"); }
};

class UnreadableStore : public MemoryPreferenceStore {
public:
    std::vector<PreferenceEntry> LoadAll() override { throw PreferenceStoreError("store: unreadable"); }
};

} // namespace

TEST_F(PreferencesMemory, EachKindReadsBackAndOtherKindsReadAsDefault) {
    Preferences::SetInt("Level", 4);
    Preferences::SetFloat("Volume", 0.5f);
    Preferences::SetString("Name", "Ada");

    EXPECT_EQ(Preferences::GetInt("Level"), 4);
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");

    // Kind mismatches and missing keys both give the caller's default.
    EXPECT_EQ(Preferences::GetInt("Volume", -1), -1);
    EXPECT_EQ(Preferences::GetInt("Name", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("Level", 9.0f), 9.0f);
    EXPECT_EQ(Preferences::GetString("Level", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("Missing"), 0);
    EXPECT_EQ(Preferences::GetInt("Missing", 1), 1);
    EXPECT_EQ(Preferences::GetFloat("Missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("Missing"), "");

    // Writing another kind replaces the kind too.
    Preferences::SetString("Level", "five");
    EXPECT_EQ(Preferences::GetInt("Level", -1), -1);
    EXPECT_EQ(Preferences::GetString("Level"), "five");
    EXPECT_TRUE(Preferences::HasKey("Level"));
}

TEST_F(PreferencesMemory, DeleteAndListSortedByKey) {
    Preferences::SetInt("Sounds", 0);
    Preferences::SetInt("Level", 2);
    Preferences::SetFloat("Fx", 0.25f);
    Preferences::SetString("Alias", "x");

    EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{
                                      {"Alias", std::string("x")}, {"Fx", 0.25f}, {"Level", 2}, {"Sounds", 0}}));
    EXPECT_EQ(Preferences::All()[1].Kind(), PreferenceKind::Float);

    Preferences::DeleteKey("Level");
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

TEST_F(PreferencesMemory, FailedWriteLeavesTheOldValue) {
    Preferences::UseStore(std::make_unique<FailingStore>());
    EXPECT_EQ(Preferences::GetInt("Money"), 10);

    EXPECT_THROW(Preferences::SetInt("Money", 20), PreferenceStoreError);
    EXPECT_THROW(Preferences::SetString("Name", "x"), PreferenceStoreError);
    EXPECT_THROW(Preferences::DeleteKey("Money"), PreferenceStoreError);
    EXPECT_THROW(Preferences::DeleteAll(), PreferenceStoreError);

    EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{{"Money", 10}}));
}

TEST_F(PreferencesMemory, UnreadableStoreIsNotTakenOver) {
    Preferences::SetInt("Level", 3);
    EXPECT_THROW(Preferences::UseStore(std::make_unique<UnreadableStore>()), PreferenceStoreError);
    // The previous store is still the one in use, reads and writes alike.
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
    Preferences::SetInt("Level", 4);
    EXPECT_EQ(Preferences::GetInt("Level"), 4);
}

TEST_F(PreferencesFile, ValuesOfEveryKindSurviveReopening) {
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
        if (auto* i = std::get_if<int>(&e.value)) Preferences::SetInt(e.key, *i);
        if (auto* f = std::get_if<float>(&e.value)) Preferences::SetFloat(e.key, *f);
        if (auto* s = std::get_if<std::string>(&e.value)) Preferences::SetString(e.key, *s);
    }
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
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("Odd", 1.0f)));
}

TEST_F(PreferencesFile, OverwritesAndDeletesSurviveReopening) {
    Preferences::OpenFile(file_);
    Preferences::SetInt("Money", 10);
    Preferences::SetInt("Money", 26);
    Preferences::SetInt("Tutorial", 1);
    Preferences::SetInt("Level", 1);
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
    Preferences::UseMemory();

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            Preferences::OpenFile(file_);
            Preferences::SetInt("Money", 1234);
            Preferences::SetFloat("Volume", 0.5f);
            Preferences::SetString("Name", "kept");
            Preferences::DeleteKey("Old");
        } catch (...) {
            _exit(2);
        }
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Preferences::OpenFile(file_);
    EXPECT_EQ(Preferences::All(), (std::vector<PreferenceEntry>{
                                      {"Money", 1234}, {"Name", std::string("kept")}, {"Volume", 0.5f}}));
}

TEST_F(PreferencesFile, DamagedFilesAreReportedByNameAndLeftUntouched) {
    // A store that was sound, then had pages in its middle overwritten.
    Preferences::OpenFile(file_);
    for (int i = 0; i < 300; ++i) Preferences::SetString("key" + std::to_string(i), std::string(200, 'v'));
    Preferences::UseMemory();
    std::string corrupted = ReadWholeFile(file_);
    ASSERT_GT(corrupted.size(), 8u * 4096u);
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
        Preferences::SetInt("Current", 1);
        try {
            Preferences::OpenFile(file_);
            ADD_FAILURE() << "opened a damaged store";
        } catch (const PreferenceStoreError& e) {
            std::string message = e.what();
            EXPECT_EQ(message.rfind(file_.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_EQ(ReadWholeFile(file_), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(file_.string() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(file_.string() + "-journal"));
        // The store in use before the failed open is still there.
        EXPECT_EQ(Preferences::GetInt("Current"), 1);
    }
}

TEST_F(PreferencesFile, RowsThatDoNotMatchTheirKindAreReportedNotDropped) {
    Preferences::OpenFile(file_);
    Preferences::SetInt("Level", 3);
    Preferences::UseMemory();

    const char* cases[] = {
        "INSERT INTO preferences VALUES ('Money', 'int', 'lots')",
        "INSERT INTO preferences VALUES ('Money', 'int', 5000000000)",
        "INSERT INTO preferences VALUES ('Money', 'float', 1e300)",
        "INSERT INTO preferences VALUES ('Money', 'string', 12)",
        "INSERT INTO preferences VALUES ('Money', 'colour', 1)",
    };
    for (const char* sql : cases) {
        SCOPED_TRACE(sql);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM preferences WHERE key = 'Money'", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        try {
            Preferences::OpenFile(file_);
            ADD_FAILURE() << "loaded a damaged entry";
        } catch (const PreferenceStoreError& e) {
            EXPECT_EQ(std::string(e.what()), file_.string() + ": damaged entry for key \"Money\"");
        }
    }
}

TEST_F(PreferencesFile, PathThatCannotBeOpenedNamesIt) {
    std::filesystem::path cases[] = {dir_.Path(), dir_ / "missing-dir" / "prefs.sqlite"};
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        try {
            Preferences::OpenFile(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const PreferenceStoreError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path.string() + ": ", 0), 0u) << e.what();
        }
    }
}
