// The controller's choice of saver, its fallback to JSON, and its worker threads.
#include "PersistenceTestSupport.h"

#include "Tessaro/Persistence/DataController.h"
#include "Tessaro/Persistence/PersistenceErrors.h"

#include <gtest/gtest.h>

namespace {

using namespace PersistenceTest;
using Platform::LogCapture;
using Tessaro::DataController;
using Tessaro::SaveType;

// Both texts are compared with the complete captured log, so the wording has to match exactly.
constexpr const char* kNotInitialized = "DataController is not initialized, initializing with Json save type";
constexpr const char* kAlreadyInitialized = "DataController is already initialized.";

// Controllers live for the whole run, one per record type: each test takes a type of its own.
template <int N>
struct Slot : Tessaro::IData {
    std::int32_t level = 0;
    std::string name;
    // Each N is a type of its own and therefore has its own counter, which starts at 0 and is not
    // reset by any test.
    static inline int initCalls = 0;

    // The values differ from the member defaults and from those of Sample, so a test can tell
    // whether a record came from Init, from a saved file or from plain construction.
    void Init() override {
        ++initCalls;
        level = 1;
        name = "fresh";
    }
    bool operator==(const Slot& other) const { return level == other.level && name == other.name; }

    // Names the two stored fields and how to reach them. N is part of the record name, so two slot
    // types with identical fields still count as different records.
    static Tessaro::RecordLayout<Slot> Describe() {
        return Tessaro::RecordLayout<Slot>("Game.Slot" + std::to_string(N), "Game")
            .Field("level", &Slot::level)
            .Field("name", &Slot::name);
    }
};

template <int N>
Slot<N> Sample(std::int32_t level = 42) {
    Slot<N> slot;
    slot.level = level;
    slot.name = "saved";
    return slot;
}

// googletest builds a new fixture object for each test, so dirs is set up and released around
// every one, while the controllers live on. Both paths lie in the same data folder and differ only
// in the extension the saver uses.
class Controller : public ::testing::Test {
protected:
    fs::path Json() const { return dirs.Data() / "data.json"; }
    fs::path Binary() const { return dirs.Data() / "data.bin"; }
    ScopedDataDir dirs;
};

TEST_F(Controller, FirstLoadOnAFreshDeviceInitialisesAndStores) {
    auto& controller = DataController<Slot<1>>::Instance();
    controller.Initialize(SaveType::Json);
    // No file exists yet, so Load runs Init once, returns that record and also stores it.
    const auto loaded = controller.Load();
    EXPECT_EQ(Slot<1>::initCalls, 1);
    EXPECT_EQ(loaded.name, "fresh");
    EXPECT_TRUE(fs::exists(Json()));
}

TEST_F(Controller, FirstUseWithoutInitializeFallsBackToJsonOnce) {
    auto& controller = DataController<Slot<2>>::Instance();
    LogCapture log;
    // The first Save finds no initialisation, logs it and chooses JSON; the second finds the
    // controller ready, which is why only one line is logged.
    controller.Save(Sample<2>());
    controller.Save(Sample<2>(7));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{kNotInitialized});
    EXPECT_EQ(controller.Load(), Sample<2>(7));
    EXPECT_TRUE(fs::exists(Json()));
}

TEST_F(Controller, SecondInitializeKeepsTheFirstSaver) {
    auto& controller = DataController<Slot<3>>::Instance();
    // The first choice stands: the later request for JSON is only logged, and Save still writes
    // the binary file.
    controller.Initialize(SaveType::Binary);
    LogCapture log;
    controller.Initialize(SaveType::Json);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{kAlreadyInitialized});
    controller.Save(Sample<3>());
    EXPECT_TRUE(fs::exists(Binary()));
    EXPECT_FALSE(fs::exists(Json()));
}

TEST_F(Controller, ForceInitializeSwitchesFilesAndLeavesTheOldOne) {
    auto& controller = DataController<Slot<4>>::Instance();
    controller.Initialize(SaveType::Json);
    controller.Save(Sample<4>(1));
    // Kept to show that the switch neither rewrites nor converts the old file: it still holds
    // level 1 while the binary file receives level 2.
    const std::string jsonBefore = ReadFile(Json());
    controller.ForceInitialize(SaveType::Binary);
    controller.Save(Sample<4>(2));
    EXPECT_EQ(ReadFile(Json()), jsonBefore);
    EXPECT_EQ(controller.Load(), Sample<4>(2));
    EXPECT_TRUE(fs::exists(Binary()));
}

TEST_F(Controller, ForceInitializeBeforeInitializeIsReplacedByTheJsonFallback) {
    auto& controller = DataController<Slot<5>>::Instance();
    // ForceInitialize sets a saver but does not mark the controller as initialised. The first Save
    // therefore still takes the fallback and puts JSON in place of the binary saver.
    controller.ForceInitialize(SaveType::Binary);
    LogCapture log;
    controller.Save(Sample<5>());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{kNotInitialized});
    EXPECT_TRUE(fs::exists(Json()));
    EXPECT_FALSE(fs::exists(Binary()));
}

TEST_F(Controller, UnknownSaveTypeLeavesNoSaverAndTouchesNoFile) {
    auto& controller = DataController<Slot<6>>::Instance();
    // The controller now counts as initialised but has no saver, so the calls below throw instead
    // of falling back to JSON.
    controller.Initialize(static_cast<SaveType>(7));
    EXPECT_THROW(controller.Save(Sample<6>()), Tessaro::NullReferenceError);
    EXPECT_THROW(controller.Load(), Tessaro::NullReferenceError);
    EXPECT_THROW(controller.Delete(), Tessaro::NullReferenceError);
    EXPECT_THROW(controller.SaveConcurrent(Sample<6>()), Tessaro::NullReferenceError);
    EXPECT_THROW(controller.LoadConcurrent(), Tessaro::NullReferenceError);
    EXPECT_TRUE(fs::is_empty(dirs.Data()));

    // Given to ForceInitialize, the same value keeps the saver in use.
    controller.ForceInitialize(SaveType::Binary);
    controller.ForceInitialize(static_cast<SaveType>(-1));
    controller.Save(Sample<6>());
    EXPECT_TRUE(fs::exists(Binary()));
}

TEST_F(Controller, ConcurrentFormsDoTheSameFileWorkAndReturnAfterIt) {
    for (SaveType type : {SaveType::Json, SaveType::Binary}) {
        auto& controller = DataController<Slot<7>>::Instance();
        // ForceInitialize does the switching in the second round, when Initialize only logs that
        // it has already run. Initialize is needed in the first round, as otherwise the first Save
        // would fall back to JSON with a log line.
        controller.ForceInitialize(type);
        controller.Initialize(type);
        const fs::path file = type == SaveType::Json ? Json() : Binary();
        controller.Save(Sample<7>(3));
        // The bytes written on the calling thread are the reference. The file is then deleted, so
        // what is read next can only come from SaveConcurrent, which must have finished its work
        // before returning.
        const std::string direct = ReadFile(file);
        controller.Delete();
        controller.SaveConcurrent(Sample<7>(3));
        EXPECT_EQ(ReadFile(file), direct);
        EXPECT_EQ(controller.LoadConcurrent(), controller.Load());
        EXPECT_EQ(controller.LoadConcurrent(), Sample<7>(3));
    }
}

TEST_F(Controller, FailuresOnTheWorkerReachTheCallerAfterTheSaversLog) {
    auto& controller = DataController<Slot<8>>::Instance();
    controller.Initialize(SaveType::Binary);
    LogCapture log;
    // The missing record adds nothing to the log; the single line counted below comes from the
    // damaged file.
    EXPECT_THROW(controller.SaveConcurrent(nullptr), Tessaro::NullReferenceError);

    // Written past the saver, so that the next load meets bytes that are not a valid record.
    WriteFile(Binary(), "damaged");
    EXPECT_THROW(controller.LoadConcurrent(), Tessaro::SerializationError);
    // Fatal on purpose, as the next line reads the first entry and needs it to exist.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("Deserialization failed due to: "));
    // The calling-thread form passes the same failure through.
    EXPECT_THROW(controller.Load(), Tessaro::SerializationError);
}

TEST_F(Controller, RecordTypesWithOneSaveTypeShareOneFile) {
    auto& first = DataController<Slot<9>>::Instance();
    auto& second = DataController<Slot<10>>::Instance();
    first.Initialize(SaveType::Binary);
    second.Initialize(SaveType::Binary);
    // Both controllers write to data.bin, so the second save replaces the first record.
    first.Save(Sample<9>());
    second.Save(Sample<10>());
    // The file now holds the other type's record, which the binary reader refuses.
    LogCapture log;
    EXPECT_THROW(first.Load(), Tessaro::SerializationError);
    // The refused read has left the file as it was, so the type that wrote it last can still load
    // it.
    EXPECT_EQ(second.Load(), Sample<10>());
}

} // namespace
