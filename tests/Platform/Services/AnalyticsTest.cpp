/*
 * Checks that calls on the static AnalyticsService reach the backend in use, as reports in call
 * order. One backend records them in memory for a test to take, the other appends them to a file
 * as one JSON object per line. The backend is shared by the whole process, so a test that sets its
 * own relies on the fixture to replace it afterwards.
 */
#include "Platform/Core/Log.h"
#include "Platform/Services/AnalyticsService.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    // Without this a file backend would stay in the service and receive the events of later tests,
    // with its directory already gone.
    void TearDown() override { AnalyticsService::UseRecording(); }
};

} // namespace

TEST_F(AnalyticsTest, EveryCallIsForwardedInOrderWithItsKind) {
    auto recorder = AnalyticsService::UseRecording();
    EXPECT_EQ(AnalyticsService::Recorder(), recorder);
    AnalyticsService::LevelStarted(3);
    AnalyticsService::LevelCompleted(3);
    AnalyticsService::LevelFailed(4);
    AnalyticsService::CustomEvent("Purchase", 4);

    // Level events carry an empty name. Taking the reports also empties the recorder, which the
    // last check relies on.
    EXPECT_EQ(recorder->TakeReports(), (std::vector<AnalyticsReport>{
                                           {AnalyticsEvent::LevelStarted, 3, ""},
                                           {AnalyticsEvent::LevelCompleted, 3, ""},
                                           {AnalyticsEvent::LevelFailed, 4, ""},
                                           {AnalyticsEvent::Custom, 4, "Purchase"},
                                       }));
    EXPECT_TRUE(recorder->Reports().empty());
}

TEST_F(AnalyticsTest, ReportsAsJsonLines) {
    struct Case {
        AnalyticsReport report;
        std::string line;
    };
    // The name is written for custom events only, and parameters only when there are some. The
    // last case uses an ordinary literal because a raw string would not turn \x escapes into
    // bytes; EF BF BD is U+FFFD in UTF-8, standing where FF was.
    const Case cases[] = {
        {{AnalyticsEvent::LevelStarted, 3, ""}, R"({"event":"start","level":3})"},
        {{AnalyticsEvent::LevelCompleted, 1, ""}, R"({"event":"complete","level":1})"},
        {{AnalyticsEvent::LevelFailed, -2, ""}, R"({"event":"fail","level":-2})"},
        {{AnalyticsEvent::Custom, 2, "Purchase"}, R"({"event":"custom","name":"Purchase","level":2})"},
        {{AnalyticsEvent::Custom, 3, "Undo", {{"movesLeft", 4}, {"step", 0}}},
         R"({"event":"custom","name":"Undo","level":3,"parameters":{"movesLeft":4,"step":0}})"},
        {{AnalyticsEvent::Custom, 5, "say \"hi\"\n"}, R"({"event":"custom","name":"say \"hi\"\n","level":5})"},
        // A broken byte is replaced rather than losing the whole report.
        {{AnalyticsEvent::Custom, 6, "bad\xFF"}, "{\"event\":\"custom\",\"name\":\"bad\xEF\xBF\xBD\",\"level\":6}"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToJsonLine(c.report), c.line);
}

TEST_F(AnalyticsTest, FileBackendAppendsFlushedLines) {
    TempDir dir;
    const auto path = dir / "analytics.jsonl";
    // A line that is there beforehand shows that the backend appends instead of truncating the
    // file.
    WriteWholeFile(path, "{\"event\":\"start\",\"level\":1}\n");

    AnalyticsService::SetBackend(std::make_shared<JsonLinesAnalytics>(path));
    AnalyticsService::LevelStarted(2);
    AnalyticsService::CustomEvent("Purchase", 2);
    // Read while the backend still holds the file open: each line must be out already.
    EXPECT_EQ(ReadWholeFile(path), "{\"event\":\"start\",\"level\":1}\n"
                                   "{\"event\":\"start\",\"level\":2}\n"
                                   "{\"event\":\"custom\",\"name\":\"Purchase\",\"level\":2}\n");
}

TEST_F(AnalyticsTest, UnwritableFileLogsOnceAndNeverThrows) {
    TempDir dir;
    // A directory where the file should be cannot be opened for appending.
    const auto path = dir / "analytics.jsonl";
    std::filesystem::create_directory(path);

    LogCapture capture;
    AnalyticsService::SetBackend(std::make_shared<JsonLinesAnalytics>(path));
    EXPECT_NO_THROW(AnalyticsService::LevelStarted(1));
    EXPECT_NO_THROW(AnalyticsService::LevelFailed(1));
    // Two reports failed but one line is logged: the backend stays quiet about repeated failures.
    EXPECT_EQ(capture.Lines(LogLevel::Error),
              std::vector<std::string>{path.string() + ": cannot append the analytics report"});

    // Once the file can be written again, reports go through and a new failure would log again.
    std::filesystem::remove(path);
    // The same backend object succeeds as soon as the path is free, so it tries the file again for
    // a new report. The file then holds this report alone: the two that failed are lost, not
    // queued.
    AnalyticsService::LevelCompleted(1);
    EXPECT_EQ(ReadWholeFile(path), "{\"event\":\"complete\",\"level\":1}\n");
}
