// The JSON form of records: exact text, exact numbers, and strict reading.
#include "TwinRecords.h"

#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/Record.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tessaro::Json::FromText;
using Tessaro::Json::ToText;

// Puts the twin records through ToText and FromText and judges the result by exact text, by
// equality, by bit pattern or by the error raised. The first tests fix what is written and that it
// reads back unchanged. The later ones fix what reading overlooks and what is refused with a
// SerializationError in either direction. The tests share no state, so they can run alone or in
// any order.
TEST(JsonCodec, WritesOneCompactObjectWithFieldsInDeclarationOrder) {
    EXPECT_EQ(ToText(Twins::Nesting::Canonical()),
              R"({"first":{"id":1,"label":"one"},"second":{"id":2,"label":"two"},"absent":null,)"
              R"("holder":{"inner":{"id":3,"label":"three"},"values":[7,8],"suit":1},"after":"end"})");
}

TEST(JsonCodec, EveryTwinRecordRoundTrips) {
    EXPECT_EQ(FromText<Twins::Primitives>(ToText(Twins::Primitives::Canonical())), Twins::Primitives::Canonical());
    EXPECT_EQ(FromText<Twins::Texts>(ToText(Twins::Texts::Canonical())), Twins::Texts::Canonical());
    EXPECT_EQ(FromText<Twins::Arrays>(ToText(Twins::Arrays::Canonical())), Twins::Arrays::Canonical());
    EXPECT_EQ(FromText<Twins::Enums>(ToText(Twins::Enums::Canonical())), Twins::Enums::Canonical());
    EXPECT_EQ(FromText<Twins::Lists>(ToText(Twins::Lists::Canonical())), Twins::Lists::Canonical());
    EXPECT_EQ(FromText<Twins::Node>(ToText(Twins::Node::Canonical())), Twins::Node::Canonical());
}

TEST(JsonCodec, FloatsReadBackBitForBit) {
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777217.0f, -0.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), 3.4e-38f};
    const double doubles[] = {0.1, 1.0 / 3.0, -0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
    for (float value : floats) {
        Twins::Settings settings;
        settings.music = value;
        const auto back = FromText<Twins::Settings>(ToText(settings));
        // Bits are compared because -0.0 == 0.0 holds, so a plain comparison would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.music), std::bit_cast<std::uint32_t>(value)) << value;
    }
    for (double value : doubles) {
        Twins::Primitives record;
        record.precise = value;
        const auto back = FromText<Twins::Primitives>(ToText(record));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.precise), std::bit_cast<std::uint64_t>(value)) << value;
    }
    Twins::Settings settings;
    settings.music = 0.1f;
    // The comma marks the end of the number: 0.1f widened to double would print as
    // 0.10000000149011612 and not match.
    EXPECT_NE(ToText(settings).find("\"music\":0.1,"), std::string::npos) << "floats print in their short form";
}

TEST(JsonCodec, MissingMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    // The unknown member comes first and holds an array with an object inside, so the reader must
    // pass over the whole nested value before it reaches id.
    const auto child = FromText<Twins::Child>(R"({"future":[1,{"x":2}],"id":9})");
    EXPECT_EQ(child.id, 9);
    EXPECT_FALSE(child.label.has_value());
}

TEST(JsonCodec, ValuesOfTheWrongKindOrRangeAreRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Several values lie just past a limit: 128 for a signed byte, 4294967296 (2^32) for 32
    // unsigned bits, 65536 for 16. 1e39 exceeds the largest float, about 3.4e38. A fraction or
    // null gets the message without a range, since it is no whole number at all.
    const Case cases[] = {
        {R"({"tiny":128})", "'tiny' must be a whole number from -128 to 127"},
        {R"({"octet":-1})", "'octet' must be a whole number from 0 to 255"},
        {R"({"bigUnsigned":-1})", "'bigUnsigned' must be a whole number from 0 to 18446744073709551615"},
        {R"({"numberUnsigned":4294967296})", "'numberUnsigned' must be a whole number from 0 to 4294967295"},
        {R"({"number":1.5})", "'number' must be a whole number"},
        {R"({"flag":1})", "'flag' must be true or false"},
        {R"({"ratio":"0.1"})", "'ratio' must be a number"},
        {R"({"ratio":1e39})", "'ratio' is out of range"},
        {R"({"letter":65536})", "'letter' must be a whole number from 0 to 65535"},
        {R"({"number":null})", "'number' must be a whole number"},
    };
    for (const auto& c : cases) {
        try {
            FromText<Twins::Primitives>(c.text);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const Tessaro::SerializationError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
    try {
        FromText<Twins::Nesting>(R"({"holder":{"inner":{"id":"x"}}})");
        ADD_FAILURE();
    } catch (const Tessaro::SerializationError& error) {
        // The error names the whole path from the root record, its members joined by dots, not
        // just the innermost field.
        EXPECT_STREQ(error.what(), "'holder.inner.id' must be a whole number");
    }
}

TEST(JsonCodec, TextThatIsNotOneObjectIsRefused) {
    for (const char* text : {"", "[]", "null", "\"x\"", "{\"id\":1", "{\"id\":1} trailing", "{'id':1}"})
        EXPECT_THROW(FromText<Twins::Child>(text), Tessaro::SerializationError) << text;
}

TEST(JsonCodec, ValuesJsonCannotHoldAreRefusedOnWrite) {
    Twins::Settings settings;
    settings.music = std::numeric_limits<float>::infinity();
    EXPECT_THROW(ToText(settings), Tessaro::SerializationError);
    // A finite value again, so that the next refusal can come only from the text.
    settings.music = 0;
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte.
    settings.language = "\xC3\x28";
    EXPECT_THROW(ToText(settings), Tessaro::SerializationError);
}

TEST(JsonCodec, RecordsNestedPastTheLimitAreRefused) {
    std::string deep = R"({"name":"n","children":[)";
    std::string close = "]}";
    // Each pass adds one opening and its matching close, giving 101 nested records with the one
    // before the loop. The text is well formed, so only its depth can be the reason for refusal.
    for (int i = 0; i < 100; ++i) {
        deep += R"({"name":"n","children":[)";
        close += "]}";
    }
    EXPECT_THROW(FromText<Twins::Node>(deep + close), Tessaro::SerializationError);
}

} // namespace
