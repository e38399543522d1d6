// Where log lines go: every line to the log file, only warnings and errors to
// standard error unless verbose, and nothing to either stream's loss while a
// capture listens.
#include "Platform/Core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Platform;

namespace {

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// comparison.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogOutput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("stackpop-log-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        // The open file and the verbose flag are static and would leak into later tests. The file
        // is closed before its folder is removed.
        Log::CloseFile();
        Log::SetVerbose(false);
        std::filesystem::remove_all(dir_);
    }
    // Writes one line of each level and returns what reached standard error.
    static std::string WriteEachLevel() {
        // The capture redirects standard error for the whole process until the matching
        // GetCapturedStderr, so the two calls must stay paired with no early return between them.
        testing::internal::CaptureStderr();
        Log::Info("level started");
        Log::Warning("no audio output");
        Log::Error("cannot save");
        return testing::internal::GetCapturedStderr();
    }
    std::filesystem::path dir_;
};

} // namespace

TEST_F(LogOutput, StandardErrorShowsInfoOnlyWhenVerbose) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        Log::SetVerbose(verbose);
        const std::string shown = WriteEachLevel();
        // One comparison covers both rounds: the line must be found when verbose and absent when
        // not.
        EXPECT_EQ(shown.find("[info] level started") != std::string::npos, verbose) << shown;
        EXPECT_NE(shown.find("[warning] no audio output\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("[error] cannot save\n"), std::string::npos) << shown;
    }
}

TEST_F(LogOutput, TheFileKeepsEveryLineAndAppendsAcrossRuns) {
    const std::filesystem::path file = dir_ / "nested" / "stackpop.log";
    ASSERT_TRUE(Log::OpenFile(file)) << "the missing folder is created";
    WriteEachLevel();
    Log::CloseFile();
    // Opening the same file again stands for a second run; truncating it would lose the first
    // three lines.
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("second run");
    Log::CloseFile();
    // Must not reach the file, which is why the expected text ends with the second run.
    Log::Info("after closing");
    EXPECT_EQ(ReadAll(file), "[info] level started\n[warning] no audio output\n[error] cannot save\n[info] second run\n");
}

TEST_F(LogOutput, AFileThatCannotBeOpenedIsReportedAndNothingIsKept) {
    std::filesystem::create_directories(dir_);
    // A plain file where a folder is needed makes the open fail whatever rights the test runs
    // with, unlike a folder with its write permission taken away.
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    const Status opened = Log::OpenFile(dir_ / "plain" / "stackpop.log");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.Error().find("cannot open the log file"), std::string::npos) << opened.Error();
    LogCapture capture;
    Log::Info("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
}

TEST_F(LogOutput, ACaptureTakesTheLinesFromStandardErrorButNotFromTheFile) {
    const std::filesystem::path file = dir_ / "stackpop.log";
    ASSERT_TRUE(Log::OpenFile(file));
    std::string shown;
    {
        LogCapture capture;
        shown = WriteEachLevel();
        // Three lines here and none on standard error: the capture takes warnings and errors as
        // well as info.
        EXPECT_EQ(capture.Lines().size(), 3u);
    }
    EXPECT_EQ(shown, "");
    // The log is still open at this point, so a line has to be readable from outside as soon as it
    // is logged.
    EXPECT_NE(ReadAll(file).find("[error] cannot save"), std::string::npos);
}

// A program routes every line to its own sink; the default output (file and
// standard error) is reached only through it, and an empty sink restores it.
TEST_F(LogOutput, ASinkTakesEveryLineAndMayHandItOn) {
    const auto file = dir_ / "routed.log";
    ASSERT_TRUE(Log::OpenFile(file));
    std::vector<std::string> routed;
    // The sink holds routed by reference, so it must be removed before that vector goes out of
    // scope. The text arrives as a view and is copied to be kept.
    Log::SetSink([&](LogLevel level, std::string_view text) {
        routed.push_back(std::string(text));
        // Only the error is handed on, so it alone reaches the file and standard error below.
        if (level == LogLevel::Error) Log::WriteToDefaultOutput(level, text);
    });
    const std::string shown = WriteEachLevel();
    Log::SetSink(nullptr);
    EXPECT_EQ(routed, (std::vector<std::string>{"level started", "no audio output", "cannot save"}));
    EXPECT_EQ(shown, "[error] cannot save\n");
    EXPECT_EQ(ReadAll(file), "[error] cannot save\n");

    // With the sink gone the default rules apply again, and info stays hidden because verbose is
    // off.
    EXPECT_EQ(WriteEachLevel(), "[warning] no audio output\n[error] cannot save\n");
}

// A link or a FIFO where the log file should be is refused, not followed or waited on.
TEST_F(LogOutput, ALinkOrAFifoInPlaceOfTheFileIsRefused) {
    std::filesystem::create_directories(dir_);
    const auto target = dir_ / "target.txt";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, dir_ / "linked.log");
    // Opening a FIFO for writing normally blocks until something reads from it, so an OpenFile
    // that did not check the file type could hang here.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.log").c_str(), 0600), 0);

    const Status linked = Log::OpenFile(dir_ / "linked.log");
    ASSERT_FALSE(linked);
    EXPECT_NE(linked.Error().find("is a symbolic link"), std::string::npos) << linked.Error();
    const Status fifo = Log::OpenFile(dir_ / "fifo.log");
    ASSERT_FALSE(fifo);
    EXPECT_NE(fifo.Error().find("is not a regular file"), std::string::npos) << fifo.Error();
    // Logged after both refusals to show that no handle to the link's target was kept. The
    // captured text is dropped; capturing only keeps the test output quiet.
    testing::internal::CaptureStderr();
    Log::Error("goes nowhere but standard error");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadAll(target), "keep");
}
