// The player's progress on disk as the program meets it: two copies of the game
// on one data folder, a disk that fills up, and a store that cannot be written.
// Each runs the real program.
#include "ProgramRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// One tap pair wins it: three reds, a reward of 6.
const char* kLevel = R"({"name": "Pair", "moveCount": 5, "matchCount": 3, "containers": [
  {"name": "A", "position": [-1.1, 0, 0], "startTypes": ["Red"], "blockers": [], "canEmpty": false},
  {"name": "B", "position": [1.1, 0, 0], "startTypes": ["Red", "Red"], "blockers": [], "canEmpty": false}],
  "solution": ["A>B"]})";
constexpr int kReward = 6;
const char* kWinAndCollect = "tap A\ntap B\nwait 3\nbutton collect\nwait 2\n";

std::filesystem::path Levels() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = FreshDirectory("progress-levels");
        std::ofstream(d / "100.json") << kLevel;
        std::ofstream(d / "101.json") << kLevel;
        return d;
    }();
    return dir;
}

// A copy of the game playing headless on dataDir, fed one script line at a
// time while it runs, so that two copies can take turns.
class Copy {
public:
    explicit Copy(const std::filesystem::path& dataDir) {
        int in[2], out[2], err[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        const std::string program = StackpopProgram().string(), levels = Levels().string(), data = dataDir.string();
        const char* argv[] = {program.c_str(), "play", "--headless", "--levels", levels.c_str(), "--data-dir", data.c_str(),
                              nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~Copy() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {in_, out_, err_})
            if (fd >= 0) ::close(fd);
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    void Send(const std::string& lines) {
        ASSERT_EQ(::write(in_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    // The game's state once everything sent so far has run.
    nlohmann::json State() {
        Send("state\n");
        std::string line;
        char c = 0;
        while (true) {
            pollfd wait{out_, POLLIN, 0};
            if (::poll(&wait, 1, 30000) <= 0 || ::read(out_, &c, 1) != 1) {
                ADD_FAILURE() << "no state from the game";
                return nlohmann::json::object();
            }
            if (c == '\n') break;
            line += c;
        }
        return nlohmann::json::parse(line, nullptr, false);
    }
    // Ends the script and waits for the program; its standard error.
    std::string Quit(int* status = nullptr) {
        ::close(in_);
        in_ = -1;
        std::string err;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(err_, buffer, sizeof buffer)) > 0) err.append(buffer, static_cast<size_t>(n));
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        pid_ = -1;
        if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return err;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
};

// What a fresh copy finds in dataDir.
nlohmann::json StoredState(const std::filesystem::path& dataDir) {
    Copy reader(dataDir);
    nlohmann::json state = reader.State();
    reader.Quit();
    return state;
}

// A small file system of our own under `at`, for as long as this lives; not
// every machine lets a test mount one.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, const std::string& options) : at_(at) {
        std::filesystem::create_directories(at_);
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    bool Remount(bool readOnly) {
        return ::mount("tmpfs", at_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }
    // Takes every free block, so the next write finds the disk full.
    void Fill() {
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    void Free() { std::filesystem::remove(at_ / "filler"); }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
    std::string why_;
};

} // namespace

// The issue's story in both orders: one copy reaches level 2 while the other,
// still on level 1, wins and collects. Whoever opened the store first owns it;
// the other says so, plays from the stored progress in memory and writes nothing.
TEST(ProgressStore, TwoCopiesOnOneFolderNeverMoveTheLevelBackOrRefundCoins) {
    for (bool ownerWinsFirst : {true, false}) {
        SCOPED_TRACE(ownerWinsFirst ? "the owner wins first" : "the second copy wins first");
        const std::filesystem::path data = FreshDirectory("progress-two-copies");
        const int start = StoredState(data)["money"].get<int>();

        Copy owner(data);
        ASSERT_EQ(owner.State()["levelIndex"], 0);
        Copy second(data);
        ASSERT_EQ(second.State()["levelIndex"], 0);
        if (ownerWinsFirst) {
            owner.Send(kWinAndCollect);
            ASSERT_EQ(owner.State()["levelIndex"], 1);
        }
        second.Send(kWinAndCollect);
        second.Send("tap A\n");
        ASSERT_EQ(second.State()["levelIndex"], 1) << "the second copy plays on in memory";
        const std::string secondErr = second.Quit();
        EXPECT_NE(secondErr.find("in use by another copy of the game"), std::string::npos) << secondErr;
        EXPECT_NE(secondErr.find("which this copy of the game will not keep"), std::string::npos) << secondErr;
        if (!ownerWinsFirst) {
            owner.Send(kWinAndCollect);
            ASSERT_EQ(owner.State()["levelIndex"], 1);
        }
        const std::string ownerErr = owner.Quit();
        EXPECT_EQ(ownerErr, "");

        const nlohmann::json stored = StoredState(data);
        EXPECT_EQ(stored["levelIndex"], 1);
        EXPECT_EQ(stored["money"], start + kReward) << "one reward, the owner's";
    }
}

// A copy that starts once the owner has quit owns the store in its turn and
// sees everything the owner saved.
TEST(ProgressStore, TheNextCopyOwnsTheStoreOnceTheFirstHasQuit) {
    const std::filesystem::path data = FreshDirectory("progress-next-owner");
    {
        Copy first(data);
        first.Send(kWinAndCollect);
        EXPECT_EQ(first.State()["levelIndex"], 1);
        EXPECT_EQ(first.Quit(), "");
    }
    Copy next(data);
    EXPECT_EQ(next.State()["levelIndex"], 1);
    next.Send(kWinAndCollect);
    EXPECT_EQ(next.State()["levelIndex"], 2);
    EXPECT_EQ(next.Quit(), "") << "no warning: this copy owns the store";
    EXPECT_EQ(StoredState(data)["levelIndex"], 2);
}

// A full disk: the wins stay in memory and are saved as soon as there is room
// again, by the retry every few seconds or by the last one at quit, without
// waiting for another change; when there never is, the quit says they are lost.
TEST(ProgressStore, AFullDiskSavesProgressOnceThereIsRoomAndSaysWhenItCannot) {
    const std::filesystem::path root = FreshDirectory("progress-full-disk");
    SmallDisk disk(root / "disk", "size=256k");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small disk here: " << disk.Why();
    const std::filesystem::path data = root / "disk" / "data";

    struct Case {
        const char* name;
        const char* beforeQuit; // script run once the disk has room again; null: it never has
    };
    const Case cases[] = {
        {"room while playing", "wait 6\n"},
        {"room just before the quit", ""},
        {"no room until after the quit", nullptr},
    };
    int level = StoredState(data)["levelIndex"].get<int>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Copy game(data);
        const int money = game.State()["money"].get<int>();
        disk.Fill();
        game.Send(kWinAndCollect);
        game.Send(kWinAndCollect);
        ASSERT_EQ(game.State()["levelIndex"], level + 2);
        if (c.beforeQuit) {
            disk.Free();
            game.Send(c.beforeQuit);
            game.State();
        }
        int status = -1;
        const std::string err = game.Quit(&status);
        disk.Free();
        EXPECT_EQ(status, 0);
        EXPECT_NE(err.find("could not save"), std::string::npos) << err;
        const nlohmann::json stored = StoredState(data);
        if (c.beforeQuit) {
            EXPECT_EQ(err.find("progress could not be saved"), std::string::npos) << err;
            EXPECT_EQ(stored["levelIndex"], level + 2);
            EXPECT_EQ(stored["money"], money + 2 * kReward);
            level += 2;
        } else {
            EXPECT_NE(err.find("progress could not be saved: "), std::string::npos) << err;
            EXPECT_NE(err.find("\"Level\""), std::string::npos) << err;
            EXPECT_EQ(stored["levelIndex"], level) << "nothing half-saved";
            EXPECT_EQ(stored["money"], money);
        }
    }
}

// A store on a disk that takes no writes at all: the progress in it is played
// on from, and one warning says it will not be kept.
TEST(ProgressStore, AReadOnlyStoreIsPlayedOnFromWithOneWarning) {
    const std::filesystem::path root = FreshDirectory("progress-read-only");
    SmallDisk disk(root / "disk", "size=1m");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small disk here: " << disk.Why();
    const std::filesystem::path data = root / "disk" / "data";
    int start = 0;
    {
        Copy game(data);
        start = game.State()["money"].get<int>();
        game.Send(kWinAndCollect);
        game.Send(kWinAndCollect);
        ASSERT_EQ(game.State()["levelIndex"], 2);
        ASSERT_EQ(game.Quit(), "");
    }
    // The whole folder read-only, with the store as a clean quit leaves it and as
    // a tool that folds its log leaves it; then the file alone read-only.
    enum class ReadOnly { FolderWithLog, FolderFileAlone, FileOnly };
    for (ReadOnly what : {ReadOnly::FolderWithLog, ReadOnly::FolderFileAlone, ReadOnly::FileOnly}) {
        SCOPED_TRACE(static_cast<int>(what));
        if (what == ReadOnly::FolderFileAlone) {
            // The last connection to close folds the log in and removes it.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            ASSERT_FALSE(std::filesystem::exists(data / "prefs.sqlite-wal"));
        }
        const std::string file = (data / "prefs.sqlite").string();
        if (what == ReadOnly::FileOnly) {
            // The file mounted over itself, read-only: even root cannot write it.
            ASSERT_EQ(::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
            ASSERT_EQ(::mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
        } else {
            ASSERT_TRUE(disk.Remount(true));
        }
        Copy game(data);
        nlohmann::json state = game.State();
        EXPECT_EQ(state["levelIndex"], 2);
        EXPECT_EQ(state["money"], start + 2 * kReward);
        game.Send(kWinAndCollect);
        EXPECT_EQ(game.State()["levelIndex"], 3) << "play goes on in memory";
        int status = -1;
        const std::string err = game.Quit(&status);
        EXPECT_EQ(status, 0);
        size_t warnings = 0;
        for (size_t at = err.find('\n'); at != std::string::npos; at = err.find('\n', at + 1)) ++warnings;
        EXPECT_EQ(warnings, 1u) << err;
        EXPECT_NE(err.find("playing on from the progress stored there, which"), std::string::npos) << err;
        EXPECT_EQ(StoredState(data)["levelIndex"], 2);
        if (what == ReadOnly::FileOnly) ASSERT_EQ(::umount2(file.c_str(), MNT_DETACH), 0);
        else ASSERT_TRUE(disk.Remount(false));
    }
}
