// The stream inspector: its JSON for our own streams and for Mono's, and its
// one-line refusal of anything else.
#include "MonoPeer.h"
#include "PersistenceTestSupport.h"
#include "StreamBytes.h"
#include "TwinRecords.h"

#include "Tessaro/Persistence/Nrbf/NrbfDump.h"
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/Record.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace PersistenceTest;
using Tessaro::Nrbf::DumpJson;
using Tessaro::Nrbf::Serialize;

TEST(NrbfDump, ShowsClassesArraysAndNullsWithTheirTypesAndIds) {
    Twins::Holder holder;
    holder.inner = Twins::Child{3, std::nullopt};
    holder.values = std::vector<std::int32_t>{7};
    holder.suit = Twins::Suit::Hearts;
    const std::string library = "\"PersistenceTwins, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\"";
    EXPECT_EQ(DumpJson(Serialize(holder)),
              "{\n"
              "  \"$type\": \"Stackpop.Twins.Holder\",\n"
              "  \"$library\": " + library + ",\n"
              "  \"$id\": 1,\n"
              "  \"inner\": {\n"
              "    \"$type\": \"Stackpop.Twins.Child\",\n"
              "    \"$library\": " + library + ",\n"
              "    \"$id\": 3,\n"
              "    \"id\": 3,\n"
              "    \"label\": null\n"
              "  },\n"
              "  \"values\": [\n"
              "    7\n"
              "  ],\n"
              "  \"suit\": {\n"
              "    \"$type\": \"Stackpop.Twins.Suit\",\n"
              "    \"$library\": " + library + ",\n"
              "    \"$id\": -5,\n"
              "    \"value__\": 2\n"
              "  }\n"
              "}");
}

TEST(NrbfDump, SystemClassesHaveNoLibraryAndTextIsEscaped) {
    Twins::Lists lists;
    lists.names = {"tab\there \"quoted\" \x01"};
    const std::string dump = DumpJson(Serialize(lists));
    EXPECT_NE(dump.find("\"$type\": \"System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
                        "Culture=neutral, PublicKeyToken=b77a5c561934e089]]\",\n    \"$library\": null,"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(R"("tab\there \"quoted\" \u0001")"), std::string::npos) << dump;
}

TEST(NrbfDump, AnObjectMetAgainIsAReference) {
    // Two members naming one child, as .NET writes a shared object.
    const auto stream = StreamBytes()
                            .Header()
                            .Library(2, "Lib")
                            .Byte(5).Int32(1).Text("Pair").Int32(2).Text("a").Text("b").Byte(2).Byte(2).Int32(2)
                            .Byte(9).Int32(5).Byte(9).Int32(5)
                            .Byte(4).Int32(5).Text("System.Object").Int32(0)
                            .End()
                            .Get();
    EXPECT_NE(DumpJson(stream).find("\"b\": {\"$ref\": 5}"), std::string::npos) << DumpJson(stream);
}

TEST(NrbfDump, FileToolPrintsJsonOrOneErrorLineWithStatusTwo) {
    ScopedDataDir dirs;
    const fs::path good = dirs.Data() / "good.bin";
    const fs::path bad = dirs.Data() / "bad.bin";
    const auto bytes = Serialize(Twins::Child{1, "a"});
    WriteFile(good, std::string(bytes.begin(), bytes.end()));
    WriteFile(bad, std::string(bytes.begin(), bytes.end() - 1));

    struct Case {
        fs::path file;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {good, 0, "\"label\": \"a\"\n}\n", ""},
        {bad, 2, "", "is not a valid NRBF stream: the stream ends before its message-end record"},
        {dirs.Data() / "missing.bin", 2, "", "cannot open"},
        {dirs.Data(), 2, "", "Is a directory"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(Tessaro::DumpNrbfFile(c.file.string(), out, err), c.status) << c.file;
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        if (c.status != 0) {
            EXPECT_EQ(out.str(), "");
            const std::string line = err.str();
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        }
    }
}

TEST(NrbfDump, ReadsWhatMonoWritesIncludingKindsRecordsNeverUse) {
    std::string error;
    const fs::path exe = MonoPeer::Build(STACKPOP_BINARY_DIR, error);
    ASSERT_FALSE(exe.empty()) << error;
    ScopedDataDir dirs;
    std::string output;
    ASSERT_EQ(MonoPeer::Run("mono " + MonoPeer::Quote(exe) + " write " + MonoPeer::Quote(dirs.Data()), output), 0) << output;

    for (const auto& entry : fs::directory_iterator(dirs.Data())) {
        std::ostringstream out, err;
        EXPECT_EQ(Tessaro::DumpNrbfFile(entry.path().string(), out, err), 0) << entry.path() << err.str();
    }

    std::ostringstream out, err;
    Tessaro::DumpNrbfFile((dirs.Data() / "Misc.bin").string(), out, err);
    const std::string dump = out.str();
    for (const char* expected : {
             "\"price\": \"12.50\"",
             "\"when\": \"2024-02-29T13:45:30.1234567Z\"",
             "\"local\": \"0001-01-01T00:00:00.0000000\"",
             "\"wait\": \"1.02:03:04.0050000\"",
             "\"back\": \"-00:01:30\"",
             "\"boxed\": 42",
             "\"grid\": [\n    [\n      1,\n      2,\n      3\n    ],\n    [\n      4,",
             "\"jagged\": [\n    [\n      1\n    ],\n    []\n  ]",
             "\"again\": {\"$ref\": ",
             "\"things\": [\n    1,\n    \"two\",\n    null,\n    null,\n    3.5\n  ]",
             "\"nan\": \"NaN\"",
         })
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
}

} // namespace
