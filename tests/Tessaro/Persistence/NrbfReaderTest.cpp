// The binary reader on streams that are damaged, foreign or hostile: it fails
// with a reason, in bounded time and memory, and builds only what it expects.
#include "StreamBytes.h"
#include "TwinRecords.h"

#include "Tessaro/Persistence/Nrbf/NrbfDocument.h"
#include "Tessaro/Persistence/Nrbf/NrbfDump.h"
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/Record.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace PersistenceTest;
using Tessaro::Nrbf::Deserialize;
using Tessaro::Nrbf::Document;
using Tessaro::Nrbf::Serialize;
using Tessaro::Nrbf::Writer;

// The reason a stream is refused, or "" when it is read as a T.
template <class T>
std::string LoadFailure(const std::vector<std::uint8_t>& bytes) {
    try {
        // The loaded record is dropped, since only the outcome counts. Just SerializationError is
        // caught, so an exception of another type leaves this function and fails the calling test.
        Deserialize<T>(bytes);
        return "";
    } catch (const Tessaro::SerializationError& error) {
        return error.what();
    }
}

// Stops after parsing and never names a record type, so the streams given here can hold classes
// and arrays that no record matches.
std::string ParseFailure(const std::vector<std::uint8_t>& bytes) {
    try {
        Document::Parse(bytes);
        return "";
    } catch (const Tessaro::SerializationError& error) {
        return error.what();
    }
}

// A Child class record with both members typed, as the formatter writes it.
StreamBytes& ChildClass(StreamBytes& s, std::int32_t id, std::int32_t libraryId) {
    // Only the class description is written. The caller appends the values of id and label in that
    // order, and must name the library first unless its absence is the point of the case.
    return s.Byte(5).Int32(id).Text("Stackpop.Twins.Child").Int32(2).Text("id").Text("label").Byte(0).Byte(1).Byte(8).Int32(libraryId);
}

// Each case damages one thing and keeps what comes before it well formed, so that the reader gets
// as far as the fault and reports that reason and no other.
TEST(NrbfReader, MalformedStreamsAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        StreamBytes stream;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", StreamBytes(), "the stream is empty"});
    cases.push_back({"no header", StreamBytes().Byte(5), "does not start with a serialization header (at offset 0)"});
    cases.push_back({"other version", StreamBytes().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End(), "format version 2.0 is not supported"});
    cases.push_back({"no end", StreamBytes().Header().String(1, "x"), "ends before its message-end record"});
    cases.push_back({"no root", StreamBytes().Header(7).String(1, "x").End(), "the root object 7 is missing"});
    // The header is one byte and four 32-bit numbers, 1 + 4 * 4 = 17 bytes, so the first record
    // after it starts at offset 17. The byte 0x55 is reported in decimal, as 85.
    cases.push_back({"unknown record", StreamBytes().Header().Byte(0x55), "unknown record type 85 (at offset 17)"});
    cases.push_back({"remoting message", StreamBytes().Header().Byte(21), "method call and return records are not supported"});
    cases.push_back({"value at top", StreamBytes().Header().Byte(9).Int32(1), "stands outside any object"});
    cases.push_back({"second header", StreamBytes().Header().Header(), "a second serialization header"});
    // The length byte promises 100 bytes and one follows.
    cases.push_back({"long string", StreamBytes().Header().Byte(6).Int32(1).Byte(100).Byte('a'), "longer than the rest of the stream"});
    // String lengths come in groups of seven bits, low group first, and a set high bit means that
    // another byte follows. These five bytes give 35 one bits, more than a 32-bit length can hold.
    cases.push_back({"string length overflow", StreamBytes().Header().Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x7F),
                     "a string length is out of range"});
    // 0xC3 opens a two-byte sequence, but 0x28 is not a continuation byte. The length of 2 is
    // right, so only the text itself is at fault.
    cases.push_back({"bad UTF-8", StreamBytes().Header().Byte(6).Int32(1).Byte(2).Byte(0xC3).Byte(0x28).End(), "not valid UTF-8"});
    // The offset is that of the count: 17 bytes of header, 1 of record type, 4 of id and 2 for the
    // text "C" make 24. The count has to be refused from the bytes left, before room is made for
    // so many members.
    cases.push_back({"huge member count", StreamBytes().Header().Byte(4).Int32(1).Text("C").Int32(0x7FFFFFFF),
                     "a member count 2147483647 is larger than the rest of the stream (at offset 24)"});
    cases.push_back({"negative array", StreamBytes().Header().Byte(15).Int32(1).Int32(-1).Byte(8), "an array length is negative"});
    cases.push_back({"huge array", StreamBytes().Header().Byte(15).Int32(1).Int32(1'000'000'000).Byte(8).Int32(0),
                     "an array of 1000000000 values is larger than the rest of the stream"});
    cases.push_back({"array rank", StreamBytes().Header().Byte(7).Int32(1).Byte(2).Int32(99), "array rank 99 is out of range"});
    // 65536 cubed is 2^48, which wraps to 0 in 32-bit arithmetic. Multiplying the lengths without
    // an overflow check would make this array look empty.
    cases.push_back({"elements overflow", StreamBytes().Header().Byte(7).Int32(1).Byte(2).Int32(3).Int32(65536).Int32(65536).Int32(65536),
                     "more elements than the format allows"});
    cases.push_back({"not a value type", StreamBytes().Header().Byte(15).Int32(1).Int32(1).Byte(18), "primitive type code 18 is not a value type"});
    cases.push_back({"unknown binary type", StreamBytes().Header().Byte(4).Int32(1).Text("C").Int32(1).Text("m").Byte(9),
                     "binary type code 9 is unknown"});
    cases.push_back({"unnamed library", ChildClass(StreamBytes().Header(), 1, 9), "library id 9 is used before it is named"});
    cases.push_back({"library twice", StreamBytes().Header().Library(2, "a").Library(2, "b"), "library id 2 is named twice"});
    cases.push_back({"id twice", StreamBytes().Header().String(1, "a").String(1, "b").End(), "object id 1 is used twice"});
    cases.push_back({"unknown description", StreamBytes().Header().Byte(1).Int32(1).Int32(5), "refers to description 5 that has not been given"});
    // The class has a single member, so a run of two nulls has nothing to spread over. The two
    // cases after the next line hold runs inside an array of two: one too long, one of length 0.
    cases.push_back({"nulls outside array", StreamBytes().Header().Byte(2).Int32(1).Text("C").Int32(1).Text("m").Byte(13).Byte(2),
                     "a run of nulls stands outside an array"});
    cases.push_back({"nulls past the end", StreamBytes().Header().Byte(16).Int32(1).Int32(2).Byte(13).Byte(3), "goes past the end of its array"});
    cases.push_back({"empty null run", StreamBytes().Header().Byte(16).Int32(1).Int32(2).Byte(13).Byte(0), "a run of 0 nulls"});
    // The four bytes encode U+1F600. A stored char is one UTF-16 unit, so code points above U+FFFF
    // have no place in it.
    cases.push_back({"char outside the plane", StreamBytes().Header().Byte(15).Int32(1).Int32(1).Byte(3).Byte(0xF0).Byte(0x9F).Byte(0x98).Byte(0x80),
                     "outside the basic multilingual plane"});

    // Records nested inline, each inside the member of the one before.
    StreamBytes deep;
    deep.Header();
    // No record is ever completed: the value of each member m is the next record. With 100 levels
    // against a limit of 64, the depth check has to stop the reader before it reaches the missing
    // end.
    for (int i = 0; i < 100; ++i) deep.Byte(2).Int32(i + 1).Text("C").Int32(1).Text("m");
    cases.push_back({"deep nesting", deep, "records nest deeper than 64 levels"});

    for (const auto& c : cases) {
        const std::string failure = ParseFailure(c.stream.Get());
        // The reason is looked for as a part of the message, so a case may leave out the offset or
        // the start of the sentence. An empty failure, meaning the stream was accepted, contains
        // none of the reasons and fails too.
        EXPECT_NE(failure.find(c.reason), std::string::npos) << c.name << ": " << failure;
    }
}

TEST(NrbfReader, EveryTruncationOfARealStreamFails) {
    const std::vector<std::vector<std::uint8_t>> streams = {
        Serialize(Twins::Arrays::Canonical()), Serialize(Twins::Enums::Canonical()),
        Serialize(Twins::Lists::Canonical()), Serialize(Twins::Node::Canonical())};
    for (const auto& stream : streams) {
        // The bound is strict, as the whole stream is valid. The longest prefix lacks just the
        // last byte and must still be refused, which is why a reader may not stop quietly once it
        // has the root object.
        for (std::size_t size = 0; size < stream.size(); ++size) {
            const std::vector<std::uint8_t> prefix(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_NE(ParseFailure(prefix), "") << "prefix of " << size << " bytes";
        }
    }
}

TEST(NrbfReader, CorruptingAnyByteEitherFailsCleanlyOrStillReads) {
    const auto good = Serialize(Twins::Nesting::Canonical());
    for (std::size_t at = 0; at < good.size(); ++at) {
        // The values sit at edges: 0x80 and 0xFF set the high bit, which continues a string length
        // or turns a 32-bit number negative when it hits the top byte, while 0x7F is the largest
        // byte without it. Where the byte already had the value, the stream is unchanged and must
        // read.
        for (const std::uint8_t value : std::initializer_list<std::uint8_t>{0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            auto bad = good;
            bad[at] = value;
            // Anything but a SerializationError escapes and fails the test; so would a crash.
            const std::string failure = LoadFailure<Twins::Nesting>(bad);
            // A changed byte may still leave a loadable record, for example inside a number or a
            // text. Such streams also go through the dump, which may refuse them, but only with a
            // SerializationError.
            if (failure.empty()) {
                try {
                    Tessaro::Nrbf::DumpJson(bad);
                } catch (const Tessaro::SerializationError&) {
                }
            }
        }
    }
}

// Same class name as the twin, but with its own idea of the members.
struct ChildWithLongId {
    // The only difference from Twins::Child is the width of id, so the name, library and member
    // list all match and the check of the stored member type has to catch it.
    std::int64_t id = 0;
    std::optional<std::string> label;
    static Tessaro::RecordLayout<ChildWithLongId> Describe() {
        return Tessaro::RecordLayout<ChildWithLongId>("Stackpop.Twins.Child", Twins::kLibrary)
            .Field("id", &ChildWithLongId::id)
            .Field("label", &ChildWithLongId::label);
    }
};

// Differs from Twins::Child in one member name, title for label, with the same types in the same
// order. Matching members by position alone would let it through.
struct ChildRenamed {
    std::int32_t id = 0;
    std::optional<std::string> title;
    static Tessaro::RecordLayout<ChildRenamed> Describe() {
        return Tessaro::RecordLayout<ChildRenamed>("Stackpop.Twins.Child", Twins::kLibrary)
            .Field("id", &ChildRenamed::id)
            .Field("title", &ChildRenamed::title);
    }
};

// Name and members equal those of Twins::Child and only the library differs, so the class name by
// itself must not be enough.
struct ChildElsewhere {
    std::int32_t id = 0;
    std::optional<std::string> label;
    static Tessaro::RecordLayout<ChildElsewhere> Describe() {
        return Tessaro::RecordLayout<ChildElsewhere>("Stackpop.Twins.Child", "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
            .Field("id", &ChildElsewhere::id)
            .Field("label", &ChildElsewhere::label);
    }
};

TEST(NrbfReader, OnlyTheExpectedTypeWithItsExactMembersIsBuilt) {
    const auto child = Serialize(Twins::Child{1, "a"});
    // The same bytes load as their own type first, so the refusals below come from the type asked
    // for and not from the stream.
    EXPECT_EQ(LoadFailure<Twins::Child>(child), "");
    EXPECT_EQ(LoadFailure<Twins::Holder>(child), "class 'Stackpop.Twins.Child' stands where 'Stackpop.Twins.Holder' was expected");
    EXPECT_EQ(LoadFailure<ChildElsewhere>(child),
              "class 'Stackpop.Twins.Child' comes from 'PersistenceTwins, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null' "
              "instead of 'Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null'");
    EXPECT_EQ(LoadFailure<ChildRenamed>(child), "the members of 'Stackpop.Twins.Child' are [id, label] instead of [id, title]");
    EXPECT_EQ(LoadFailure<ChildWithLongId>(child), "member 'id' of 'Stackpop.Twins.Child' is stored with another type");
    EXPECT_EQ(LoadFailure<Twins::Child>(Serialize(Twins::Texts::Canonical())),
              "class 'Stackpop.Twins.Texts' stands where 'Stackpop.Twins.Child' was expected");

    // A class without member types is not taken on trust.
    const auto untyped = StreamBytes().Header().Library(2, Twins::kLibrary).Byte(3).Int32(1).Text("Stackpop.Twins.Child")
                             .Int32(2).Text("id").Text("label").Int32(2).Byte(8).Byte(8).Int32(1).Byte(10).End().Get();
    // The values would suit a Child, with 1 for id and null for label, and the names and library
    // match. The missing types are the one reason left to refuse it.
    EXPECT_EQ(LoadFailure<Twins::Child>(untyped), "class 'Stackpop.Twins.Child' is stored without its member types");
}

TEST(NrbfReader, ValuesOfTheWrongKindAreRefused) {
    StreamBytes numberAsLabel;
    // After id 5, the place of label holds the number 3 as a primitive that carries its own type.
    // The stream is well formed; only the kind of value is wrong for the record.
    ChildClass(numberAsLabel.Header().Library(2, Twins::kLibrary), 1, 2).Int32(5).Byte(8).Byte(8).Int32(3).End();
    EXPECT_EQ(LoadFailure<Twins::Child>(numberAsLabel.Get()), "a primitive value stands where a text was expected");

    StreamBytes danglingReference;
    // A reference may come before the object it names, as CrowdStream relies on, so an unknown id
    // is not an error at once. Here the stream ends without an object 44.
    ChildClass(danglingReference.Header().Library(2, Twins::kLibrary), 1, 2).Int32(5).Byte(9).Int32(44).End();
    EXPECT_EQ(LoadFailure<Twins::Child>(danglingReference.Get()), "reference to object 44, which the stream does not hold");

    // A null where the record has no room for one.
    StreamBytes nullText;
    // Three primitive members are followed by language, which is declared as text and gets a null
    // record. Child::label is an optional and could take it, but this member cannot.
    nullText.Header().Library(2, Twins::kLibrary).Byte(5).Int32(1).Text("Stackpop.Twins.Settings").Int32(4).Text("music").Text("effects")
        .Text("vibrate").Text("language").Byte(0).Byte(0).Byte(0).Byte(1).Byte(11).Byte(11).Byte(1).Int32(2)
        .Int32(0).Int32(0).Byte(1).Byte(10).End();
    EXPECT_EQ(LoadFailure<Twins::Settings>(nullText.Get()), "null stands where a text was expected");
}

// Streams whose graph is small but would build something huge, or never end.
struct Crowd {
    // Elements are optional, so nulls are valid here and one short run of them can fill an array
    // of any length.
    Tessaro::List<std::optional<Twins::Child>> people;
    // Elements are plain values, so every reference to a shared child becomes a full copy when
    // loaded. That is how a small graph grows in memory.
    std::vector<Twins::Child> copies;
    static Tessaro::RecordLayout<Crowd> Describe() {
        return Tessaro::RecordLayout<Crowd>("Stackpop.Twins.Crowd", Twins::kLibrary)
            .Field("people", &Crowd::people)
            .Field("copies", &Crowd::copies);
    }
};

// Writes a Crowd whose claims can contradict each other: listSize is what the list says it holds,
// arrayLength what its array has. Ids from 103 up are picked by hand, clear of the 1 that NewId
// gives the root, and are referred to before their objects are written.
std::vector<std::uint8_t> CrowdStream(std::int32_t listSize, std::int32_t arrayLength, std::int32_t copies, std::size_t labelSize) {
    using PeopleCodec = Tessaro::Nrbf::Codec<decltype(Crowd::people)>;
    Writer writer;
    writer.ClassHeader(Tessaro::NrbfClassOf<Crowd>(), writer.NewId()); // 1
    writer.Reference(103);
    writer.Reference(105);
    // The values after a class header must follow the order of its members. For the list that is
    // the reference to its array, then the claimed size, then one more number.
    writer.ClassHeader(PeopleCodec::Shape(), 103);
    writer.Reference(104);
    writer.Int32(listSize);
    writer.Int32(0);
    writer.ClassArrayHeader(104, static_cast<std::size_t>(arrayLength), "Stackpop.Twins.Child", Twins::kLibrary);
    // One record stands for all the nulls, so the stream does not grow with arrayLength.
    writer.NullRun(static_cast<std::size_t>(arrayLength));
    // Every element of `copies` names the same child, whose label is long.
    writer.ClassArrayHeader(105, static_cast<std::size_t>(copies), "Stackpop.Twins.Child", Twins::kLibrary);
    for (std::int32_t i = 0; i < copies; ++i) writer.Reference(106);
    writer.ClassHeader(Tessaro::NrbfClassOf<Twins::Child>(), 106);
    writer.Int32(1);
    writer.ObjectString(std::string(labelSize, 'x'));
    return writer.Finish();
}

TEST(NrbfReader, SmallStreamsCannotBuildHugeRecords) {
    // A list of 3 over an array of 4 is valid, as an array may have spare room. Only the opposite,
    // a list larger than its array, is refused below.
    const auto fine = CrowdStream(3, 4, 3, 10);
    EXPECT_EQ(LoadFailure<Crowd>(fine), "");
    EXPECT_EQ(Deserialize<Crowd>(fine).copies.size(), 3u);

    const std::string tooBig = "the stored data would take more memory than its size allows";
    EXPECT_EQ(LoadFailure<Crowd>(CrowdStream(0x7FFFFFFF, 0x7FFFFFFF, 1, 1)), tooBig);
    // A reference takes 5 bytes, so 20000 of them and one label of 65536 bytes make a stream of
    // about 165 KB. Loaded, the copies would need 20000 * 65536 bytes, some 1.3 GB.
    EXPECT_EQ(LoadFailure<Crowd>(CrowdStream(0, 0, 20000, 64 * 1024)), tooBig);
    EXPECT_EQ(LoadFailure<Crowd>(CrowdStream(5, 4, 1, 1)), "an array holds fewer elements than its list claims");
    EXPECT_EQ(LoadFailure<Crowd>(CrowdStream(-1, 4, 1, 1)), "a list claims a negative size");
}

// Node 1 holds list 10, which holds array 11, whose one element is node 1 again. Records are built
// as values, so loading would unfold this for ever; the depth limit is what ends it.
TEST(NrbfReader, AGraphThatLoopsBackIsRefused) {
    using ChildrenCodec = Tessaro::Nrbf::Codec<Tessaro::List<Twins::Node>>;
    Writer writer;
    writer.ClassHeader(Tessaro::NrbfClassOf<Twins::Node>(), writer.NewId()); // 1
    writer.ObjectString("loop");
    writer.Reference(10);
    writer.ClassHeader(ChildrenCodec::Shape(), 10);
    writer.Reference(11);
    writer.Int32(1);
    writer.Int32(0);
    writer.ClassArrayHeader(11, 1, "Stackpop.Twins.Node", Twins::kLibrary);
    writer.Reference(1); // the node is its own child
    const auto stream = writer.Finish();
    EXPECT_EQ(LoadFailure<Twins::Node>(stream), "records nest deeper than 64 levels");
    // The dump prints a reference as its id and does not follow it, so the same stream can be
    // dumped although it cannot be loaded.
    EXPECT_NE(Tessaro::Nrbf::DumpJson(stream).find("{\"$ref\": 1}"), std::string::npos);
}

// Gives depth nodes in a line: Chain(1) is the leaf alone, and Chain(3) wraps it twice. The loop
// starts at 1 because the leaf counts as the first level.
Twins::Node Chain(int depth) {
    Twins::Node node("leaf");
    for (int i = 1; i < depth; ++i) node = Twins::Node("n", {node});
    return node;
}

TEST(NrbfReader, WhatTheWriterAcceptsTheReaderReads) {
    // Each level of the chain is a record and a list: two levels of nesting.
    EXPECT_EQ(Deserialize<Twins::Node>(Serialize(Chain(32))), Chain(32));
    // 32 nodes use 64 levels, exactly the limit; 33 would need 66. The writer must refuse what the
    // reader would, or a record could be saved and never loaded again.
    EXPECT_THROW(Serialize(Chain(33)), Tessaro::SerializationError);
    // JSON takes 64 nodes and refuses 65, so a chain of 33 to 64 nodes can be kept as JSON but not
    // as binary.
    EXPECT_THROW(Tessaro::Json::ToText(Chain(65)), Tessaro::SerializationError);
    EXPECT_EQ(Tessaro::Json::FromText<Twins::Node>(Tessaro::Json::ToText(Chain(64))), Chain(64));
}

TEST(NrbfWriter, ValuesTheFormatCannotHoldAreRefused) {
    Twins::Texts texts = Twins::Texts::Canonical();
    texts.plain = "\xED\xA0\x80"; // an encoded surrogate
    EXPECT_THROW(Serialize(texts), Tessaro::SerializationError);
    Twins::Primitives primitives = Twins::Primitives::Canonical();
    // A single surrogate is a possible 16-bit value but has no UTF-8 form, and chars are stored as
    // UTF-8.
    primitives.letter = 0xD800;
    EXPECT_THROW(Serialize(primitives), Tessaro::SerializationError);
}

TEST(NrbfWriter, FloatingPointValuesKeepTheirExactBits) {
    Twins::Primitives record;
    // A quiet NaN with the payload 0x1234. The double below is a signalling NaN, whose bits could
    // change if it passed through arithmetic or a conversion on its way.
    record.ratio = std::bit_cast<float>(0x7FC01234u);
    record.precise = std::bit_cast<double>(0xFFF0000000000001ULL);
    record.negativeZero = -0.0f;
    const auto back = Deserialize<Twins::Primitives>(Serialize(record));
    // Bits are compared because a NaN is not equal to itself, while -0.0f equals 0.0f and would
    // hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.ratio), 0x7FC01234u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back.precise), 0xFFF0000000000001ULL);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.negativeZero), 0x80000000u);
}

TEST(NrbfReader, PlainCharsHoldOnlyTheFirst256CodePoints) {
    Twins::Primitives record;
    record.accent = '\xFF';
    EXPECT_EQ(Deserialize<Twins::Primitives>(Serialize(record)).accent, '\xFF');
    auto stream = Serialize(record);
    // Put U+0100 (two UTF-8 bytes, like U+00FF) where the accent is stored.
    const std::uint8_t accent[] = {0xC3, 0xBF};
    // Takes the first such pair in the stream, so the bytes before the accent must not hold 0xC3
    // 0xBF by chance. The patch keeps the length, and everything after it stays in place.
    const auto at = std::search(stream.begin(), stream.end(), std::begin(accent), std::end(accent));
    ASSERT_NE(at, stream.end());
    at[0] = 0xC4, at[1] = 0x80;
    EXPECT_EQ(LoadFailure<Twins::Primitives>(stream), "a char value does not fit in one byte");
}

} // namespace
