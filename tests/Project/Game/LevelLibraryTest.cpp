// Past the last shipped level the game makes its levels from the level number:
// proven, the same on every run, and none the same puzzle as a shipped one.
#include "GameFixture.h"

#include "Project/Game/LevelLibrary.h"
#include "Project/Game/LevelWords.h"
#include "Project/Levels/LevelCanonical.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/LevelIndex.h"
#include "Project/Levels/SolutionReplay.h"

#include "Platform/Core/Application.h"

#include <set>

namespace {

std::filesystem::path ShippedSet() { return Platform::Application::AssetsPath() / "levels"; }

// Collects the stored forms from the index without opening any level file. If the index fails to
// load, that is recorded as a test failure but the function still returns, with an empty set, so a
// caller sees no shipped forms at all.
std::set<uint64_t> ShippedForms() {
    std::set<uint64_t> forms;
    auto index = Levels::LoadLevelIndex(ShippedSet());
    EXPECT_TRUE(index) << index.Error();
    if (index)
        for (const auto& entry : *index) forms.insert(entry.form);
    return forms;
}

class PastTheShippedSet : public GameFixture {
protected:
    // Runs the game frame by frame until no container is processing, for at most 600 frames, then
    // 30 more so that what follows the last move can finish. Reaching the cap is not reported
    // here; a board that is still busy shows up only in the caller's later checks. Empty container
    // references are skipped.
    void Settle() {
        for (int i = 0; i < 600; ++i) {
            bool busy = false;
            for (auto& c : Gm().containers) busy = busy || (c && c->processing);
            if (!busy) break;
            Frames(1);
        }
        Frames(30);
    }
    // Plays a stored solution through real taps. A move holds positions in level.containers, which
    // are turned into names because Tap works by name, so the scene must already show this very
    // level. Each move is a tap on the source and one on the target, and the board settles before
    // the next pair. A level without a solution ends only this helper, not the calling test.
    void PlayStoredSolution(const Levels::LevelData& level) {
        ASSERT_TRUE(level.solution);
        for (const auto& move : *level.solution) {
            Tap(level.containers[static_cast<size_t>(move.from)].name);
            Tap(level.containers[static_cast<size_t>(move.to)].name);
            Settle();
        }
    }
    // The board as it starts: container names and balls, from the game's scene.
    std::vector<std::pair<std::string, std::vector<std::string>>> Board() {
        std::vector<std::pair<std::string, std::vector<std::string>>> board;
        for (auto& c : Gm().containers) board.emplace_back(c->Name(), Balls(c->Name()));
        return board;
    }
};

// Checks the level maker directly, without starting a game: the same arguments give the same text,
// the stored solution wins on replay, and the form is new.
TEST_F(PastTheShippedSet, MadeLevelsAreProvenRepeatableAndNewPuzzles) {
    auto library = LevelLibrary::Open(ShippedSet());
    ASSERT_TRUE(library) << library.Error();
    ASSERT_TRUE((*library)->Indexed());
    const int shipped = (*library)->ShippedCount();
    ASSERT_GE(shipped, 1000);
    const std::set<uint64_t> forms = ShippedForms();
    // A set drops duplicates, so its size equals the shipped count only when every indexed form is
    // different. It also catches an index that failed to load, since the set would then be empty.
    ASSERT_EQ(static_cast<int>(forms.size()), shipped) << "no two shipped levels share a form";
    std::set<uint64_t> made;
    // Indices count from zero, so index shipped is the first level past the set. With 1000 shipped
    // levels the loop makes indices 1000 to 1002, traced as levels 1001 to 1003.
    for (int index = shipped; index < shipped + 3; ++index) {
        SCOPED_TRACE(index + 1);
        const Levels::LevelData level = LevelLibrary::MadeLevel(index, forms);
        EXPECT_EQ(Levels::WriteLevelText(level), Levels::WriteLevelText(LevelLibrary::MadeLevel(index, forms)));
        ASSERT_TRUE(level.solution);
        const Levels::ReplayReport replay = Levels::ReplaySolution(level, *level.solution);
        EXPECT_TRUE(replay.won && replay.problem.empty()) << replay.problem;
        const uint64_t form = Levels::FormHash(Levels::CanonicalForm(level));
        EXPECT_FALSE(forms.count(form));
        // The insert reports false when an earlier level of this loop had the same form, so the
        // made levels must differ from each other as well as from the shipped ones.
        EXPECT_TRUE(made.insert(form).second);
    }
}

// Plays the last shipped level, collects, and compares the board that comes next with the one
// MadeLevel gives for the same index and forms. Doing it twice from freshly set preferences shows
// that the made level does not depend on the run.
TEST_F(PastTheShippedSet, TheGamePlaysOnFromTheLastShippedLevelTheSameEveryRun) {
    auto files = Levels::ListLevelFiles(ShippedSet());
    ASSERT_TRUE(files) << files.Error();
    const int shipped = static_cast<int>(files->size());
    auto last = Levels::LoadLevelFile(files->back());
    ASSERT_TRUE(last) << last.Error();
    const Levels::LevelData expected = LevelLibrary::MadeLevel(shipped, ShippedForms());

    std::vector<std::pair<std::string, std::vector<std::string>>> firstRun;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Preferences::UseMemory();
        // The stored level counts from zero while the caption counts from one: with 1000 files,
        // 999 is stored and "Level 1000" is shown.
        Preferences::SetInt("Level", shipped - 1);
        Preferences::SetInt("Tutorial", 1);
        StartOn(ShippedSet());
        ASSERT_EQ(Ui().levelTexts[0]->GetText(), "Level " + std::to_string(shipped));
        PlayStoredSolution(*last);
        Wait(2); // the win panel comes up a moment after the last clear
        ASSERT_TRUE(State()["panels"]["win"]) << State().dump();
        Button("collect");
        Wait(3);
        // The level after the last shipped one shows its number as any other.
        ASSERT_EQ(Ui().levelTexts[0]->GetText(), "Level " + std::to_string(shipped + 1));
        const auto board = Board();
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        // Names and balls are compared position by position, so the order of the containers
        // matters too.
        ASSERT_EQ(board.size(), expected.containers.size());
        for (size_t i = 0; i < board.size(); ++i) {
            EXPECT_EQ(board[i].first, expected.containers[i].name);
            std::vector<std::string> balls;
            for (Levels::BallColor colour : expected.containers[i].startTypes) balls.emplace_back(Levels::BallColorName(colour));
            EXPECT_EQ(board[i].second, balls) << board[i].first;
        }
        if (run == 0) firstRun = board;
        else EXPECT_EQ(board, firstRun);
        // And it is won as proven.
        PlayStoredSolution(expected);
        Wait(2);
        EXPECT_TRUE(State()["panels"]["win"]) << State().dump();
        session_.Stop();
    }
}

} // namespace

namespace {

// A set with an index is played from the index alone; without a usable one the
// folder is read whole.
class IndexedFolder : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, and anything left there by an interrupted run is
    // removed first. Two real shipped levels are copied in but no index, so a test decides what
    // the index says by calling WriteIndex.
    void SetUp() override {
        dir_ = std::filesystem::path(STACKPOP_BINARY_DIR) / "library-test" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        for (const char* file : {"0001.json", "0002.json"}) std::filesystem::copy_file(ShippedSet() / file, dir_ / file);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The stream is a temporary, so the file is written out and closed by the end of the
    // statement, before a library opens the folder. Writing again replaces the earlier index,
    // which the loop over bad indexes relies on.
    void WriteIndex(const std::string& lines) { std::ofstream(dir_ / Levels::kLevelIndexFile) << lines; }
    std::filesystem::path dir_;
};

TEST_F(IndexedFolder, TheIndexAloneSaysWhatIsShipped) {
    // Only the first file is indexed: the second is not part of the set.
    WriteIndex("0001.json\t1\t1\t3\t1\t0\t0\t0\t100\t100\tHard\t1\n");
    auto library = LevelLibrary::Open(dir_);
    ASSERT_TRUE(library) << library.Error();
    EXPECT_TRUE((*library)->Indexed());
    EXPECT_EQ((*library)->ShippedCount(), 1);
    ASSERT_EQ((*library)->Index().size(), 1u);
    EXPECT_EQ(ReadLevelWords(**library).At(0), Levels::LevelWord::Hard);
}

TEST_F(IndexedFolder, AnIndexThatCannotBeReadCountsAsNone) {
    // The first text has a word where a usable line has a number, and ends early; the second has
    // no entry at all. Both must lead to the folder being read instead of an error, which gives
    // the two copied files.
    for (const std::string& index : {std::string("0001.json\t1\tone\n"), std::string("# only a header\n")}) {
        SCOPED_TRACE(index);
        WriteIndex(index);
        auto library = LevelLibrary::Open(dir_);
        ASSERT_TRUE(library) << library.Error();
        EXPECT_FALSE((*library)->Indexed());
        EXPECT_EQ((*library)->ShippedCount(), 2);
        EXPECT_TRUE((*library)->Index().empty());
    }
}

// This index can be read, so there is no falling back to the two files in the folder: opening
// fails, and the error names the full path of the missing level.
TEST_F(IndexedFolder, AFirstLevelTheIndexNamesButTheFolderLacksStopsTheStart) {
    WriteIndex("0009.json\t1\t1\t3\t1\t0\t0\t0\t100\t100\t-\t1\n");
    auto library = LevelLibrary::Open(dir_);
    ASSERT_FALSE(library);
    EXPECT_EQ(library.Error(), (dir_ / "0009.json").string() + ": cannot be read");
}

} // namespace
