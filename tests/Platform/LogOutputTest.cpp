// Where log lines go: every line to the log file, only warnings and errors to
// standard error unless verbose, and nothing to either stream's loss while a
// capture listens.
#include "Platform/Core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Platform;

namespace {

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
        Log::CloseFile();
        Log::SetVerbose(false);
        std::filesystem::remove_all(dir_);
    }
    // Writes one line of each level and returns what reached standard error.
    static std::string WriteEachLevel() {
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
        EXPECT_EQ(shown.find("[info] level started") != std::string::npos, verbose) << shown;
        EXPECT_NE(shown.find("[warning] no audio output\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("[error] cannot save\n"), std::string::npos) << shown;
    }
}

TEST_F(LogOutput, TheFileKeepsEveryLineAndAppendsAcrossRuns) {
    const std::filesystem::path file = dir_ / "nested" / "stackpop.log";
    ASSERT_EQ(Log::OpenFile(file), "") << "the missing folder is created";
    WriteEachLevel();
    Log::CloseFile();
    ASSERT_EQ(Log::OpenFile(file), "");
    Log::Info("second run");
    Log::CloseFile();
    Log::Info("after closing");
    EXPECT_EQ(ReadAll(file), "[info] level started\n[warning] no audio output\n[error] cannot save\n[info] second run\n");
}

TEST_F(LogOutput, AFileThatCannotBeOpenedIsReportedAndNothingIsKept) {
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    const std::string error = Log::OpenFile(dir_ / "plain" / "stackpop.log");
    EXPECT_NE(error.find("cannot open the log file"), std::string::npos) << error;
    LogCapture capture;
    Log::Info("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
}

TEST_F(LogOutput, ACaptureTakesTheLinesFromStandardErrorButNotFromTheFile) {
    const std::filesystem::path file = dir_ / "stackpop.log";
    ASSERT_EQ(Log::OpenFile(file), "");
    std::string shown;
    {
        LogCapture capture;
        shown = WriteEachLevel();
        EXPECT_EQ(capture.Lines().size(), 3u);
    }
    EXPECT_EQ(shown, "");
    EXPECT_NE(ReadAll(file).find("[error] cannot save"), std::string::npos);
}
