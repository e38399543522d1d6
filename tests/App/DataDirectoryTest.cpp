// The data directory as a hostile or unusual machine presents it: no home and no
// working directory, and links or FIFOs planted where the program writes. The
// program plays on, says once what it could not use, and writes through no link.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays the first level to its win headless, with these environment variables
// removed and, when `shellBefore` is given, that shell step run first.
ProgramResult PlayHeadless(const std::filesystem::path& work, const std::vector<std::string>& arguments,
                           const std::string& shellBefore = "") {
    std::ofstream(work / "win.txt") << "tap B\ntap A\nwait 3\nstate\n";
    std::string command = shellBefore + " exec \"$0\" play --headless --script \"" + (work / "win.txt").string() + "\"";
    for (const auto& a : arguments) command += " '" + a + "'";
    return RunProgram({"/usr/bin/env", "-u", "HOME", "-u", "XDG_DATA_HOME", "-u", "STACKPOP_DATA_DIR", "/bin/sh", "-c",
                       command, StackpopProgram().string()},
                      {"DISPLAY=", "WAYLAND_DISPLAY="}, 60);
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace

TEST(DataDirectory, NoHomeAndNoWorkingDirectoryPlaysInMemoryWithOneWarning) {
    const std::filesystem::path work = FreshDirectory("no-data-dir");
    const std::filesystem::path gone = work / "gone";
    std::filesystem::create_directory(gone);
    const ProgramResult run = PlayHeadless(work, {}, "cd '" + gone.string() + "' && rmdir '" + gone.string() + "' &&");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"win\":true"), std::string::npos) << run.out;
    EXPECT_EQ(Count(run.err, "[warning]"), 1u) << run.err;
    EXPECT_NE(run.err.find("no data directory: none of $STACKPOP_DATA_DIR"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("playing on with progress kept in memory only"), std::string::npos) << run.err;
}

TEST(DataDirectory, PlantedLinksAreNotFollowedAndTheirTargetsKeepTheirBytes) {
    const std::filesystem::path work = FreshDirectory("planted-links");
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    const std::filesystem::path precious = work / "precious.txt";
    std::ofstream(precious) << "keep me";
    for (const char* name : {"stackpop.log", "analytics.jsonl", ".write-test"})
        std::filesystem::create_symlink(precious, data / name);

    const ProgramResult run = PlayHeadless(work, {"--data-dir", data.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"win\":true"), std::string::npos) << run.out;
    EXPECT_EQ(ReadAll(precious), "keep me");
    EXPECT_EQ(Count(run.err, "stackpop.log is a symbolic link"), 1u) << run.err;
    EXPECT_EQ(Count(run.err, "analytics.jsonl is a symbolic link"), 1u) << run.err;
    // The probe made and removed a file of its own; the planted names are all that is left beside the store.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().rfind(".write-test-", 0), std::string::npos) << entry.path();
}

TEST(DataDirectory, AFifoInPlaceOfTheLogOrTheReportsNeitherHangsNorIsWritten) {
    const std::filesystem::path work = FreshDirectory("planted-fifo");
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    for (const char* name : {"stackpop.log", "analytics.jsonl"}) ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0);

    const ProgramResult run = PlayHeadless(work, {"--data-dir", data.string()});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"win\":true"), std::string::npos) << run.out;
    EXPECT_EQ(Count(run.err, "stackpop.log is not a regular file"), 1u) << run.err;
    EXPECT_EQ(Count(run.err, "analytics.jsonl is not a regular file"), 1u) << run.err;
}
