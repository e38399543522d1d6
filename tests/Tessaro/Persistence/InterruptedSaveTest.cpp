// A save stopped at any point, by a failure or by the process dying, leaves
// either the previous record or the new one in place, never a damaged file.
#include "PersistenceTestSupport.h"

#include "Tessaro/Persistence/AtomicFileWriter.h"
#include "Tessaro/Persistence/BinarySaver.h"
#include "Tessaro/Persistence/JsonSaver.h"
#include "Tessaro/Persistence/PersistenceErrors.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace PersistenceTest;
using Tessaro::AtomicFileWriter;
using Tessaro::WriteStep;

struct HookReset {
    ~HookReset() { AtomicFileWriter::SetStepHookForTesting({}); }
};

// Large enough to be written in several chunks, so that a stop can fall between them.
Progress NewRecord() {
    Progress p = SampleProgress();
    p.name = std::string(200 * 1024, 'n');
    p.level = 1000;
    return p;
}

// The log line a failure at a step brings: both savers name a failed write as a
// write failure, whichever step it stops at.
std::string ExpectedLine(const Tessaro::JsonSaver<Progress>*, int) { return "File save failed due to: No space left on device"; }
std::string ExpectedLine(const Tessaro::BinarySaver<Progress>*, int) { return "File save failed due to: No space left on device"; }

template <class Saver>
class InterruptedSave : public ::testing::Test {
protected:
    void SetUp() override {
        Saver().Save(SampleProgress());
        int steps = 0;
        AtomicFileWriter::SetStepHookForTesting([&steps](WriteStep) { ++steps; });
        Saver().Save(NewRecord());
        AtomicFileWriter::SetStepHookForTesting({});
        Saver().Save(SampleProgress());
        stepCount = steps;
    }

    ScopedDataDir dirs;
    HookReset reset;
    int stepCount = 0;
};

using Savers = ::testing::Types<Tessaro::JsonSaver<Progress>, Tessaro::BinarySaver<Progress>>;
TYPED_TEST_SUITE(InterruptedSave, Savers);

TYPED_TEST(InterruptedSave, FailureAtAnyStepKeepsThePreviousRecord) {
    ASSERT_GT(this->stepCount, 6) << "the record should take several chunks";
    for (int failAt = 1; failAt <= this->stepCount; ++failAt) {
        int call = 0;
        AtomicFileWriter::SetStepHookForTesting([&](WriteStep) {
            if (++call == failAt) throw Tessaro::FileError("No space left on device");
        });
        Platform::LogCapture log;
        EXPECT_THROW(TypeParam().Save(NewRecord()), Tessaro::FileError) << "step " << failAt;
        AtomicFileWriter::SetStepHookForTesting({});
        const std::string line = ExpectedLine(static_cast<const TypeParam*>(nullptr), failAt);
        EXPECT_EQ(log.Lines(), line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line}) << "step " << failAt;
        EXPECT_EQ(TypeParam().Load(), SampleProgress()) << "step " << failAt;
        EXPECT_EQ(StrayFiles(this->dirs.Data(), {"data.json", "data.bin"}), 0) << "step " << failAt;
    }
}

TYPED_TEST(InterruptedSave, CrashAtAnyStepLeavesAWholeRecord) {
    for (int crashAt = 1; crashAt <= this->stepCount + 1; ++crashAt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int call = 0;
            AtomicFileWriter::SetStepHookForTesting([&](WriteStep) {
                if (++call == crashAt) ::_exit(0); // no clean-up of any kind, as in a crash
            });
            try {
                TypeParam().Save(NewRecord());
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << crashAt;

        const Progress loaded = TypeParam().Load();
        if (crashAt <= this->stepCount) EXPECT_EQ(loaded, SampleProgress()) << "step " << crashAt;
        else EXPECT_EQ(loaded, NewRecord());
        TypeParam().Save(SampleProgress());
    }
}

} // namespace
