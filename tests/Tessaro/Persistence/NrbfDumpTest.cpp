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
#include <vector>

namespace {

using namespace PersistenceTest;
using Tessaro::Nrbf::DumpJson;
using Tessaro::Nrbf::Serialize;

// Checks the JSON that DumpJson and DumpNrbfFile make of binary streams from three sources: our
// own serializer, bytes put together by hand, and files written by Mono. Handmade streams supply
// shapes such as shared objects, very long chains and huge runs of nulls. Small dumps are compared
// whole, larger ones by the fragments they must contain and how often. The file tests also check
// the status and the error text. The last test needs Mono's compiler and runtime, the others do
// not.
TEST(NrbfDump, ShowsClassesArraysAndNullsWithTheirTypesAndIds) {
    Twins::Holder holder;
    holder.inner = Twins::Child{3, std::nullopt};
    holder.values = std::vector<std::int32_t>{7};
    holder.suit = Twins::Suit::Hearts;
    const std::string library = "\"PersistenceTwins, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\"";
    // The enum member prints as an object of its own with a negative id and its number under
    // value__, while the array of integers prints as a bare list.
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
    // The fragment runs on over the line break, so the null library is tied to this very list type
    // and not to some other object in the dump.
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
    // Both members refer to object 5 before its record appears, so the reference has to be
    // resolved forwards. Member a, printed first, shows the object in full and b only its id.
    EXPECT_NE(DumpJson(stream).find("\"b\": {\"$ref\": 5}"), std::string::npos) << DumpJson(stream);
}

// A linked list as the formatter writes one: every node after the first a
// record of its own that the one before refers to.
std::vector<std::uint8_t> Chain(int nodes) {
    StreamBytes s;
    s.Header().Library(2, "Lib");
    // Only node 1 spells out the class name, its member and the library; later nodes borrow that
    // layout by its id.
    s.Byte(5).Int32(1).Text("Node").Int32(1).Text("next").Byte(2).Int32(2);
    // Node 1 always refers to node 2, so a chain needs at least two nodes.
    s.Byte(9).Int32(2);
    for (int id = 2; id <= nodes; ++id) {
        // Record 1 gives a new id and then the id of the object whose layout it reuses. Chain(3)
        // thus links 1 to 2 and 2 to 3, and node 3 ends the list with the null record 10.
        s.Byte(1).Int32(id).Int32(1);
        if (id < nodes) s.Byte(9).Int32(id + 1);
        else s.Byte(10);
    }
    return s.End().Get();
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Continues after each match, so overlapping ones are not counted: "aa" occurs twice in
    // "aaaa". The part must not be empty, or the search would stay in place for ever.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(NrbfDump, GraphsOfAnyDepthPrintWholeAndIndented) {
    // At this depth, code that called itself once per node would risk running out of stack.
    const std::string dump = DumpJson(Chain(100'000));
    EXPECT_EQ(Occurrences(dump, "\"$type\": \"Node\""), 100'000u);
    // Indentation grows with the depth up to 64 levels and stays there, so the
    // dump of a long list grows with its length, not with its square.
    EXPECT_NE(dump.find("\n" + std::string(128, ' ') + "\"next\": null\n"), std::string::npos);
    // Two spaces a level for 64 levels make 128, so 130 in a row would mean that the indentation
    // had grown one level too far.
    EXPECT_EQ(dump.find(std::string(130, ' ')), std::string::npos);
    // The closing braces must still step back to the margin once the depth falls below the cap.
    EXPECT_EQ(dump.substr(dump.size() - 6), "\n  }\n}");
    // Allows five lines a node (the opening member, type, library, id and closing brace) of 160
    // characters each, 80 million in all. Indentation without a cap would exceed that many times
    // over.
    EXPECT_LT(dump.size(), std::size_t{100'000} * 5 * 160);
}

TEST(NrbfDump, ARepeatedTextPrintsOnceAndIsReferredToAfter) {
    const std::string big(100'000, 'x');
    // Text records longer than 127 bytes need a longer length prefix than StreamBytes writes.
    StreamBytes s;
    // An object array with four elements: the long text as object 2, a reference to it, a short
    // text, and a second reference.
    s.Header().Byte(16).Int32(1).Int32(4);
    s.Byte(6).Int32(2);
    std::size_t length = big.size();
    // The length goes out seven bits at a time, lowest first, with the high bit set while more
    // bytes follow. 100,000 becomes A0 8D 06.
    for (; length >= 0x80; length >>= 7) s.Byte(static_cast<int>((length & 0x7F) | 0x80));
    s.Byte(static_cast<int>(length));
    for (char c : big) s.Byte(c);
    s.Byte(9).Int32(2).String(3, "once").Byte(9).Int32(2).End();
    const std::string dump = DumpJson(s.Get());
    EXPECT_EQ(Occurrences(dump, big), 1u);
    // A text that is referred to later is wrapped to show its id; "once", which nothing refers to,
    // stays a plain string.
    EXPECT_NE(dump.find("[\n  {\"$id\": 2, \"$value\": \"xxx"), std::string::npos) << dump.substr(0, 80);
    EXPECT_NE(dump.find("\"},\n  {\"$ref\": 2},\n  \"once\",\n  {\"$ref\": 2}\n]"), std::string::npos) << dump.substr(dump.size() - 80);
}

TEST(NrbfDump, LongRunsOfNullsPrintAsOneCount) {
    struct Case {
        const char* name;
        StreamBytes stream;
        const char* expected;
    };
    // Record 14 holds a 32-bit count of nulls and record 13 a one-byte count. The elements must
    // add up to the declared length: 1 + 17 + 1 = 19 in the third case, and 37 + 1 + 2 = 40 in the
    // grid, where the run splits into 20 and 17. Written out one by one, the first case would take
    // over two thousand million lines.
    const Case cases[] = {
        {"the largest array the format allows, all null",
         StreamBytes().Header().Byte(16).Int32(1).Int32(0x7FFFFFFF).Byte(14).Int32(0x7FFFFFFF).End(),
         "[\n  {\"$nulls\": 2147483647}\n]"},
        {"a short run stays element by element",
         StreamBytes().Header().Byte(16).Int32(1).Int32(3).Byte(13).Byte(2).String(2, "a").End(), "[\n  null,\n  null,\n  \"a\"\n]"},
        {"a long run among values",
         StreamBytes().Header().Byte(16).Int32(1).Int32(19).String(2, "a").Byte(13).Byte(17).String(3, "b").End(),
         "[\n  \"a\",\n  {\"$nulls\": 17},\n  \"b\"\n]"},
        // A 2 x 20 grid whose nulls run across its rows: each row counts its own.
        {"a run across the rows of a grid",
         StreamBytes().Header().Byte(7).Int32(1).Byte(2).Int32(2).Int32(2).Int32(20).Byte(2).Byte(13).Byte(37).String(2, "z")
             .Byte(10).Byte(10).End(),
         "[\n  [\n    {\"$nulls\": 20}\n  ],\n  [\n    {\"$nulls\": 17},\n    \"z\",\n    null,\n    null\n  ]\n]"},
    };
    for (const Case& c : cases) EXPECT_EQ(DumpJson(c.stream.Get()), c.expected) << c.name;
}

TEST(NrbfDump, AFileDeclinedForSizeIsRefusedNotCalledInvalid) {
    ScopedDataDir dirs;
    const fs::path file = dirs.Data() / "chain.bin";
    const auto bytes = Chain(20'000);
    WriteFile(file, std::string(bytes.begin(), bytes.end()));

    struct Case {
        Tessaro::Nrbf::DumpLimits limits;
        const char* err;
    };
    // The limits are the input size, then the output size, both in bytes. The chain takes about 14
    // bytes a node, some 280,000 in all, so it passes the first input limit but not the second,
    // which the message rounds up to 1 MiB.
    const Case cases[] = {
        {{std::size_t{256} << 20, std::size_t{1} << 20}, "refused: the dump would be larger than 1 MiB (--max-output MIB raises the limit)\n"},
        {{1000, 0}, "refused: the file is larger than 1 MiB (--max-input MIB raises the limit)\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        // Status 2 is also what a damaged stream gives, so only the wording tells the two apart.
        EXPECT_EQ(Tessaro::DumpNrbfFile(file.string(), out, err, c.limits), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "nrbf dump: " + file.string() + " " + c.err);
    }
    std::ostringstream out, err;
    // The same file succeeds under a larger output limit, which shows that the refusals came from
    // the limits and not from its content.
    EXPECT_EQ(Tessaro::DumpNrbfFile(file.string(), out, err, {std::size_t{256} << 20, std::size_t{1024} << 20}), 0) << err.str();
}

TEST(NrbfDump, FileToolPrintsJsonOrOneErrorLineWithStatusTwo) {
    ScopedDataDir dirs;
    const fs::path good = dirs.Data() / "good.bin";
    const fs::path bad = dirs.Data() / "bad.bin";
    const auto bytes = Serialize(Twins::Child{1, "a"});
    WriteFile(good, std::string(bytes.begin(), bytes.end()));
    // Leaves off the last byte, which is the whole message-end record; everything before it is
    // intact.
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
            // Exactly one newline means that the error is a single, finished line.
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
    // This one run writes all the files read below, including Misc.bin, Chain.bin and
    // SharedText.bin.
    ASSERT_EQ(MonoPeer::Run("mono " + MonoPeer::Quote(exe) + " write " + MonoPeer::Quote(dirs.Data()), output), 0) << output;

    for (const auto& entry : fs::directory_iterator(dirs.Data())) {
        std::ostringstream out, err;
        EXPECT_EQ(Tessaro::DumpNrbfFile(entry.path().string(), out, err), 0) << entry.path() << err.str();
    }

    std::ostringstream out, err;
    Tessaro::DumpNrbfFile((dirs.Data() / "Misc.bin").string(), out, err);
    const std::string dump = out.str();
    // Values without a JSON form of their own print as strings: decimals, dates, time spans and
    // NaN. The wait of 1.02:03:04.0050000 is one day, two hours, three minutes and 4.005 seconds.
    // The rectangular grid and the jagged array both print as nested lists.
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

    // Deeper than any fixed nesting limit, and a text shared 200,000 times.
    std::ostringstream chain, shared;
    ASSERT_EQ(Tessaro::DumpNrbfFile((dirs.Data() / "Chain.bin").string(), chain, err), 0) << err.str();
    EXPECT_EQ(Occurrences(chain.str(), "\"$type\": \"Stackpop.Twins.Link\""), 1000u);
    // Link 999 is the last of the 1000, counted from 0, and lies far below level 64, so its
    // indentation stands at the cap of 128 spaces.
    EXPECT_NE(chain.str().find("\"index\": 999,\n" + std::string(128, ' ') + "\"next\": null"), std::string::npos);
    ASSERT_EQ(Tessaro::DumpNrbfFile((dirs.Data() / "SharedText.bin").string(), shared, err), 0) << err.str();
    EXPECT_EQ(Occurrences(shared.str(), std::string(10000, 'x')), 1u);
    // The first of the 200,000 uses prints the text itself, which leaves 199,999 references.
    EXPECT_EQ(Occurrences(shared.str(), "{\"$ref\": "), 199'999u);
}

} // namespace
