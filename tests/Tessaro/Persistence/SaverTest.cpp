// What both savers promise alike, then what each says when things go wrong.
#include "PersistenceTestSupport.h"
#include "TwinRecords.h"

#include "Tessaro/Persistence/BinarySaver.h"
#include "Tessaro/Persistence/JsonSaver.h"
#include "Tessaro/Persistence/PersistenceErrors.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace PersistenceTest;
using Platform::LogCapture;
using Platform::LogLevel;

// Left without a definition, so adding a saver type to the list below without naming its file does
// not compile.
template <class Saver>
struct SaverTraits;
template <>
struct SaverTraits<Tessaro::JsonSaver<Progress>> {
    static constexpr const char* kFile = "data.json";
};
template <>
struct SaverTraits<Tessaro::BinarySaver<Progress>> {
    static constexpr const char* kFile = "data.bin";
};

template <class Saver>
class EverySaver : public ::testing::Test {
protected:
    // The counter is static and would otherwise carry over from the tests that ran before.
    void SetUp() override { Progress::initCalls = 0; }
    fs::path File() const { return dirs.Data() / SaverTraits<Saver>::kFile; }

    ScopedDataDir dirs;
};

using Savers = ::testing::Types<Tessaro::JsonSaver<Progress>, Tessaro::BinarySaver<Progress>>;
TYPED_TEST_SUITE(EverySaver, Savers);

TYPED_TEST(EverySaver, FirstLoadInitialisesStoresAndReturnsANewRecord) {
    TypeParam saver;
    LogCapture log;
    const Progress loaded = saver.Load();
    EXPECT_EQ(Progress::initCalls, 1);
    EXPECT_EQ(loaded.level, 1);
    EXPECT_EQ(loaded.name, "new player");
    ASSERT_TRUE(fs::exists(this->File()));
    // A missing file is the normal first run, not an error, so nothing may be logged.
    EXPECT_TRUE(log.Entries().empty());

    // The second load reads that file and leaves Init alone.
    EXPECT_EQ(TypeParam().Load(), loaded);
    EXPECT_EQ(Progress::initCalls, 1);
}

TYPED_TEST(EverySaver, SavedRecordLoadsBackEqualPrivateFieldsIncluded) {
    TypeParam saver;
    const Progress sample = SampleProgress();
    saver.Save(sample);
    const Progress loaded = saver.Load();
    EXPECT_EQ(loaded, sample);
    // The file exists when Load is called, so the first-run path must not be taken.
    EXPECT_EQ(Progress::initCalls, 0);
}

TYPED_TEST(EverySaver, NullRecordIsRefusedWithoutLogOrFileChange) {
    TypeParam saver;
    saver.Save(SampleProgress());
    // Taken before the refused call, to show that the null check comes ahead of any write.
    const std::string before = ReadFile(this->File());
    LogCapture log;
    try {
        saver.Save(nullptr);
        FAIL() << "a null record was accepted";
    } catch (const Tessaro::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "Data cannot be null");
    }
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(ReadFile(this->File()), before);
}

TYPED_TEST(EverySaver, DeleteRemovesTheFileAndIsQuietWithoutOne) {
    TypeParam saver;
    LogCapture log;
    // Deletes with no file yet; the third call repeats that after a file has come and gone.
    saver.Delete();
    saver.Save(SampleProgress());
    saver.Delete();
    EXPECT_FALSE(fs::exists(this->File()));
    saver.Delete();
    EXPECT_TRUE(log.Entries().empty());
}

TYPED_TEST(EverySaver, PathsFollowTheDevelopmentFlagOnEveryCall) {
    TypeParam saver;
    const std::string file = SaverTraits<TypeParam>::kFile;
    EXPECT_EQ(saver.EditorSavePath(), "Assets/" + file);
    EXPECT_EQ(saver.BuildSavePath(), this->dirs.Data().string() + "/" + file);
    EXPECT_EQ(saver.GetPath(), saver.BuildSavePath());

    // The flag changes while the saver lives, so a path worked out once in its constructor would
    // fail here.
    Platform::Application::SetDevelopment(true);
    EXPECT_EQ(saver.GetPath(), "Assets/" + file);
    saver.Save(SampleProgress());
    // The development path is relative and resolves against the working directory, which the
    // fixture has moved to Work().
    EXPECT_TRUE(fs::exists(this->dirs.Work() / "Assets" / file));
    EXPECT_FALSE(fs::exists(this->File()));
    EXPECT_EQ(saver.Load(), SampleProgress());
}

TYPED_TEST(EverySaver, SaveReplacesALongerFileWhole) {
    TypeParam saver;
    Progress big = SampleProgress();
    // The first file is over 5000 bytes and the second must be under 1000. Writing over the old
    // file without cutting it would leave its tail behind.
    big.name = std::string(5000, 'x');
    saver.Save(big);
    saver.Save(SampleProgress());
    EXPECT_EQ(saver.Load(), SampleProgress());
    EXPECT_LT(fs::file_size(this->File()), 1000u);
    EXPECT_EQ(StrayFiles(this->dirs.Data(), {SaverTraits<TypeParam>::kFile}), 0);
}

TYPED_TEST(EverySaver, SaveKeepsAPrivateFilePrivate) {
    TypeParam saver;
    saver.Save(SampleProgress());
    // Narrows the mode after the first save. A save that puts a new file in place of the old one
    // has to carry the mode over, or the record becomes readable to others.
    fs::permissions(this->File(), fs::perms::owner_read | fs::perms::owner_write);
    Progress changed = SampleProgress();
    changed.level = 42;
    saver.Save(changed);
    EXPECT_EQ(fs::status(this->File()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(saver.Load(), changed);
}

// The link stays a link and the new record lands in its target's folder, with no
// temporary file left beside either.
TYPED_TEST(EverySaver, SaveWritesThroughALinkToItsTarget) {
    const fs::path elsewhere = this->dirs.Work() / "synced";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "kept.record";
    {
        TypeParam saver;
        saver.Save(SampleProgress());
    }
    fs::rename(this->File(), target);
    // The link is relative to its own folder, ../work/synced/kept.record, and not to the working
    // directory. A saver that resolves it against the wrong one misses the target.
    fs::create_symlink(fs::relative(target, this->dirs.Data()), this->File());

    TypeParam saver;
    Progress changed = SampleProgress();
    changed.level = 7;
    saver.Save(changed);
    ASSERT_TRUE(fs::is_symlink(this->File()));
    EXPECT_EQ(saver.Load(), changed);
    // The target itself holds it: read through a fresh link from another place.
    fs::remove(this->File());
    fs::create_symlink(target, this->File());
    EXPECT_EQ(TypeParam().Load(), changed);
    EXPECT_EQ(StrayFiles(elsewhere, {"kept.record"}), 0);
    EXPECT_EQ(StrayFiles(this->dirs.Data(), {SaverTraits<TypeParam>::kFile}), 0);
}

TYPED_TEST(EverySaver, FirstLoadThatCannotStoreRaisesTheSaveFailure) {
    Platform::Application::SetDevelopment(true);
    // The data directory is still there, but in development mode the path leads into Assets.
    fs::remove_all(this->dirs.Work() / "Assets"); // the saver makes no directories
    TypeParam saver;
    LogCapture log;
    EXPECT_THROW(saver.Load(), Tessaro::FileError);
    // Init has run once by the time storing fails, and the caller gets the exception instead of a
    // record that was never saved.
    EXPECT_EQ(Progress::initCalls, 1);
}

// A saver given its own file uses it in every mode, so records of two types (or
// two savers of one) live side by side; the shared default file stays untouched.
TYPED_TEST(EverySaver, AFileOfItsOwnInEveryModeKeepsRecordsApart) {
    const fs::path mine = this->dirs.Work() / "mine.record";
    const fs::path theirs = this->dirs.Work() / "theirs.record";
    TypeParam first(mine);
    TypeParam second(theirs);
    Progress a = SampleProgress();
    Progress b = SampleProgress();
    b.level = 40;
    first.Save(&a);
    second.Save(&b);
    EXPECT_EQ(first.GetPath(), mine.string());
    Platform::Application::SetDevelopment(true);
    // The default path would change with the flag here; a path given to the constructor does not.
    EXPECT_EQ(first.GetPath(), mine.string());
    EXPECT_EQ(first.Load().level, a.level);
    EXPECT_EQ(second.Load().level, 40);
    Platform::Application::SetDevelopment(false);
    EXPECT_FALSE(fs::exists(this->File()));
}

class JsonSaverFailures : public ::testing::Test {
protected:
    fs::path File() const { return dirs.Data() / "data.json"; }
    // Declared before the saver, so the directory is set up first and removed last.
    ScopedDataDir dirs;
    Tessaro::JsonSaver<Progress> saver;
};

TEST_F(JsonSaverFailures, FileIsCompactJsonWithFieldsInDeclarationOrder) {
    saver.Save(SampleProgress());
    // Compares the whole text, which fixes the field order of Describe, the absence of spaces and
    // the short form 0.3 for the float 0.3f.
    EXPECT_EQ(ReadFile(File()), R"({"level":12,"name":"Ada","scores":[3,1,4,1,5],"volume":0.3,"hidden":99})");
}

TEST_F(JsonSaverFailures, TextThatIsNotAnObjectFailsToLoadAndStaysAsItWas) {
    // Nothing at all, an array, a bare number, an object cut off, and an object whose level has
    // the wrong type. An empty file counts as damaged, not as a first run, so it must not be
    // filled with new values.
    for (const std::string text : {"", "[1,2]", "42", "{\"level\":", "{\"level\":\"twelve\"}"}) {
        WriteFile(File(), text);
        LogCapture log;
        EXPECT_THROW(saver.Load(), Tessaro::SerializationError) << text;
        ASSERT_EQ(log.Lines(LogLevel::Error).size(), 1u) << text;
        EXPECT_TRUE(log.Lines(LogLevel::Error)[0].starts_with("Deserialization failed due to: ")) << log.Lines()[0];
        EXPECT_EQ(ReadFile(File()), text);
    }
}

TEST_F(JsonSaverFailures, UnreadableFileNamesItsPathInTheLog) {
    // A directory under the file's name exists, so Load does not treat this as a first run and has
    // to fail on reading.
    fs::create_directories(File()); // something is there, but it cannot be read as a file
    LogCapture log;
    EXPECT_THROW(saver.Load(), Tessaro::FileError);
    ASSERT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("Couldn't read data from " + File().string() + " due to: ")) << log.Lines()[0];
}

TEST_F(JsonSaverFailures, WriteFailureIsLoggedAndRaised) {
    // With a plain file in place of the directory no path below it can be opened. Unlike removed
    // permissions, this also holds when the tests run as root.
    fs::remove_all(dirs.Data());
    std::ofstream(dirs.Data()) << "a file where the data directory should be";
    LogCapture log;
    EXPECT_THROW(saver.Save(SampleProgress()), Tessaro::FileError);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("File save failed due to: ")) << log.Lines()[0];
}

TEST_F(JsonSaverFailures, ValueJsonCannotHoldFailsBeforeTheFileIsTouched) {
    saver.Save(SampleProgress());
    Progress broken = SampleProgress();
    // JSON has no notation for NaN. The record is turned into text before the file is opened, so
    // the earlier one still loads at the end.
    broken.volume = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    EXPECT_THROW(saver.Save(broken), Tessaro::SerializationError);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("Serialization failed due to: ")) << log.Lines()[0];
    EXPECT_EQ(saver.Load(), SampleProgress());
}

TEST_F(JsonSaverFailures, LeadingByteOrderMarkIsSkipped) {
    // The text also leaves out every field but level, which does not make the load fail.
    WriteFile(File(), "\xEF\xBB\xBF{\"level\":5}");
    EXPECT_EQ(saver.Load().level, 5);
}

class BinarySaverFailures : public ::testing::Test {
protected:
    fs::path File() const { return dirs.Data() / "data.bin"; }
    ScopedDataDir dirs;
    Tessaro::BinarySaver<Progress> saver;
};

TEST_F(BinarySaverFailures, DamagedOrForeignContentIsLoggedAndRaised) {
    saver.Save(SampleProgress());
    const std::string good = ReadFile(File());
    std::string otherType = good;
    // Both names have 13 characters, so the lengths stored in the stream stay right and only the
    // type check can refuse it.
    otherType.replace(otherType.find("Game.Progress"), 13, "Game.Progrest");
    const std::string cases[] = {"", "not a stream", good.substr(0, good.size() / 2), otherType};
    for (const std::string& content : cases) {
        WriteFile(File(), content);
        LogCapture log;
        EXPECT_THROW(saver.Load(), Tessaro::SerializationError) << content.size();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Lines()[0].starts_with("Deserialization failed due to: ")) << log.Lines()[0];
    }
}

TEST_F(BinarySaverFailures, AFileThatCannotBeOpenedIsRaisedAndAFailedWriteLoggedAsOne) {
    fs::create_directories(File());
    LogCapture log;
    EXPECT_THROW(saver.Load(), Tessaro::FileError);
    // Here a failed open is raised without a log entry, while JsonSaver logs its failed read. The
    // single line counted at the end therefore belongs to the failed save.
    EXPECT_TRUE(log.Entries().empty());
    fs::remove_all(dirs.Data());
    std::ofstream(dirs.Data()) << "a file where the data directory should be";
    EXPECT_THROW(saver.Save(SampleProgress()), Tessaro::FileError);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("File save failed due to: ")) << log.Lines()[0];
}

TEST_F(BinarySaverFailures, UnstorableRecordLeavesThePreviousFile) {
    saver.Save(SampleProgress());
    const std::string before = ReadFile(File());
    Progress broken = SampleProgress();
    // 0xFF and 0xFE occur nowhere in valid UTF-8, so the name cannot be stored as text.
    broken.name = "\xFF\xFE not UTF-8";
    LogCapture log;
    EXPECT_THROW(saver.Save(broken), Tessaro::SerializationError);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("Serialization failed due to: ")) << log.Lines()[0];
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(StrayFiles(dirs.Data(), {"data.bin"}), 0);
}

TEST(SaverFiles, RecordWithoutFirstRunValuesIsStoredAsConstructed) {
    ScopedDataDir dirs;
    // Each saver has its own default file, so both loads are first runs and both store a new
    // record. The text read below was written by the second Load, as no Save is called.
    EXPECT_EQ(Tessaro::BinarySaver<Twins::Nesting>().Load(), Twins::Nesting());
    EXPECT_EQ(Tessaro::JsonSaver<Twins::Nesting>().Load(), Twins::Nesting());
    EXPECT_EQ(ReadFile(dirs.Data() / "data.json"),
              R"({"first":{"id":0,"label":null},"second":{"id":0,"label":null},"absent":null,)"
              R"("holder":{"inner":null,"values":null,"suit":0},"after":""})");
}

TEST(SaverFiles, BinaryAndJsonSaversKeepSeparateFiles) {
    ScopedDataDir dirs;
    Progress other = SampleProgress();
    // The levels differ, so if both savers shared a file, the first load would return the wrong
    // record or fail.
    other.level = 77;
    Tessaro::JsonSaver<Progress>().Save(SampleProgress());
    Tessaro::BinarySaver<Progress>().Save(other);
    EXPECT_EQ(Tessaro::JsonSaver<Progress>().Load(), SampleProgress());
    EXPECT_EQ(Tessaro::BinarySaver<Progress>().Load(), other);
}

} // namespace
