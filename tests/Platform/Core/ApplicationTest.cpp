// The program's name and the folders that follow from it: the variables it
// reads, the XDG rules, no folder at all, and a write probe that touches nothing
// it did not make.
#include "Platform/Core/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

using Platform::Application;

namespace {

// Sets or clears environment variables for one test and puts them back after.
class Environment {
public:
    ~Environment() {
        // An empty optional marks a variable that was not set, so it is unset again rather than
        // left as an empty string.
        for (auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied into a string before the change, because setenv and unsetenv may
        // invalidate the pointer that getenv returned.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ApplicationPaths : public ::testing::Test {
protected:
    // The name and the data path are static state shared by the whole process, so both are saved
    // here and put back in TearDown. An empty data path means no explicit choice, which makes
    // DataPath work from the environment.
    void SetUp() override {
        savedName_ = Application::Name();
        savedData_ = Application::DataPath();
        Application::SetName("my-game");
        Application::SetDataPath({});
    }
    void TearDown() override {
        Application::SetName(savedName_);
        Application::SetDataPath(savedData_);
    }
    std::string savedName_;
    std::filesystem::path savedData_;
};

} // namespace

// The variable is the name in capitals with the dash as an underscore: my-game gives
// MY_GAME_DATA_DIR. Its value is used as it stands, while the XDG and home folders get the name
// appended. An empty variable counts like an unset one, as the last case shows.
TEST_F(ApplicationPaths, TheNamePicksTheVariableAndTheFolders) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/srv/game", "/xdg", "/home/p", "/srv/game"},
        {nullptr, "/xdg", "/home/p", "/xdg/my-game"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/my-game"}, // a relative XDG_DATA_HOME is ignored
        {"", "", "/home/p", "/home/p/.local/share/my-game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Lives for one case only, so the real variables are back before the next case sets its
        // own.
        Environment env;
        env.Set("MY_GAME_DATA_DIR", c.dataDir);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        Application::SetDataPath({});
        EXPECT_EQ(Application::DataPath(), std::filesystem::path(c.expected));
        // Holds only on a machine where none of the expected folders exists beforehand.
        EXPECT_FALSE(std::filesystem::exists(c.expected)) << "asking created the folder";
    }
}

TEST_F(ApplicationPaths, NoHomeAndNoWorkingDirectoryIsSaidNotThrown) {
    Environment env;
    env.Set("MY_GAME_DATA_DIR", nullptr);
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", nullptr);
    // Read while the working directory still exists; current_path throws once it is gone.
    const auto here = std::filesystem::current_path();
    // The process id keeps runs at the same time out of each other's folders.
    const auto gone = std::filesystem::temp_directory_path() / ("gone-" + std::to_string(::getpid()));
    std::filesystem::create_directories(gone);
    ASSERT_EQ(::chdir(gone.c_str()), 0);
    // The process now stands in a deleted directory, so a relative fallback has nothing to start
    // from either.
    std::filesystem::remove(gone);

    EXPECT_TRUE(Application::DataPath().empty());
    const Platform::Status writable = Application::DataPathWritable();
    // Goes back before the result is checked: a failed ASSERT leaves the test at once, and later
    // tests would then run in the deleted directory.
    ASSERT_EQ(::chdir(here.c_str()), 0);
    ASSERT_FALSE(writable);
    EXPECT_NE(writable.Error().find("no data directory: none of $MY_GAME_DATA_DIR"), std::string::npos) << writable.Error();
}

// The probe makes the directory when it runs, which shows when it was spared.
TEST_F(ApplicationPaths, AFileJustMadeInTheDataDirectorySparesTheNextProbeOfItOnly) {
    const auto dir = std::filesystem::temp_directory_path() / ("noted-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Application::SetDataPath(dir / "a");
    // The first check below is answered from this note and touches no disk; the second finds the
    // note spent and probes for real, which creates the folder.
    Application::NoteDataPathWritten();
    EXPECT_TRUE(Application::DataPathWritable());
    EXPECT_FALSE(std::filesystem::exists(dir / "a")) << "answered from the note";
    EXPECT_TRUE(Application::DataPathWritable());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a")) << "the note is used once";

    // Noted while the path is still a, then the path moves to b, so the check has to probe.
    Application::NoteDataPathWritten();
    Application::SetDataPath(dir / "b");
    EXPECT_TRUE(Application::DataPathWritable());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "b")) << "a note is for its own directory";
    std::filesystem::remove_all(dir);
}

TEST_F(ApplicationPaths, TheWriteProbeFollowsNoLinkAndLeavesNothingBehind) {
    const auto dir = std::filesystem::temp_directory_path() / ("probe-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const auto precious = dir / "precious.txt";
    std::ofstream(precious) << "keep me";
    // The link sits under a name a probe might use. A probe that opened it for writing and
    // followed it would damage precious.txt.
    std::filesystem::create_symlink(precious, dir / "data" / ".write-test");
    Application::SetDataPath(dir / "data");

    EXPECT_TRUE(Application::DataPathWritable());
    std::ifstream in(precious);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), "keep me");
    // The link itself counts as one entry, so a leftover probe file would make it two.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir / "data")) ++entries;
    EXPECT_EQ(entries, 1u) << "only the planted link is left";

    // A missing data directory is made by the probe, not by asking for its path.
    Application::SetDataPath(dir / "fresh" / "data");
    EXPECT_FALSE(std::filesystem::exists(Application::DataPath()));
    EXPECT_TRUE(Application::DataPathWritable());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "fresh" / "data"));
    std::filesystem::remove_all(dir);
}
