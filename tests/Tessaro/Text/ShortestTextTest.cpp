/*
 * Checks that numbers are written in the fewest characters that still read back as the same value,
 * and that the parser accepts those texts. Fixed cases pin the layout, a comparison with the
 * standard library covers random bit patterns where it is available, and round trips join the
 * writer to the parser. The round trips run again under a comma locale, because neither direction
 * may depend on the C locale.
 */
#include "Tessaro/Text/ShortestText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using Tessaro::ParseDouble;
using Tessaro::ShortestText;

namespace {

TEST(ShortestText, LaysOutDigitsLikePlainToChars) {
    struct Case {
        float value;
        const char* expected;
    };
    // The shorter of fixed and scientific form is used, and fixed wins a tie: 10000 and 1e+04 both
    // take five characters, so 10000 stays, while 100000 takes six against five for 1e+05. Fixed
    // whole numbers show the stored value, so 123456789 as a float gives 123456792.
    const Case cases[] = {
        {0.0f, "0"},       {-0.0f, "-0"},          {0.5f, "0.5"},          {-2.0f, "-2"},
        {10000.0f, "10000"}, {100000.0f, "1e+05"}, {1e-5f, "1e-05"},       {0.0001f, "1e-04"},     {0.001f, "0.001"},
        {123456789.0f, "123456792"}, {1234567936.0f, "1234567936"}, {1e10f, "1e+10"}, {FLT_MAX, "3.4028235e+38"}, {1.4e-45f, "1e-45"},
        {16.666666f, "16.666666"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortestText(c.value), c.expected) << c.expected;
    EXPECT_EQ(ShortestText(1e100), "1e+100");
    EXPECT_EQ(ShortestText(0.1), "0.1");
    EXPECT_EQ(ShortestText(53165205877497296.0), "53165205877497296");
    // Widening keeps the float's exact value, which is not the double nearest 0.1, so many more
    // digits are needed to identify it.
    EXPECT_EQ(ShortestText(static_cast<double>(0.1f)), "0.10000000149011612");
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has floating-point to_chars, the texts agree with it
// character for character, over every exponent and many mantissas.
template <class F, class Bits>
void CompareWithToChars(std::mt19937_64& random, int samples) {
    for (int i = 0; i < samples; ++i) {
        // Random bits spread over the exponents, where random values in a range would crowd into a
        // few. The cast keeps the low bits that fit the type.
        const F value = std::bit_cast<F>(static_cast<Bits>(random()));
        if (!std::isfinite(value)) continue;
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(ShortestText(value), std::string(buffer, result.ptr)) << std::bit_cast<Bits>(value);
    }
}

TEST(ShortestText, MatchesToCharsOnRandomBitPatterns) {
    std::mt19937_64 random(7);
    CompareWithToChars<float, std::uint32_t>(random, 300000);
    CompareWithToChars<double, std::uint64_t>(random, 200000);
    // Whole numbers and small powers, where fixed and scientific lengths meet.
    for (float v = 1; v < 1e12f; v *= 10)
        for (float m : {1.0f, 1.5f, 9.0f, 12.0f, 123.0f, 1234567.0f}) {
            char buffer[64];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, v * m);
            EXPECT_EQ(ShortestText(v * m), std::string(buffer, r.ptr));
            r = std::to_chars(buffer, buffer + sizeof buffer, 1 / (v * m));
            EXPECT_EQ(ShortestText(1 / (v * m)), std::string(buffer, r.ptr));
        }
}
#endif

TEST(ShortestText, ParsesBackToTheSameBitsInAnyLocale) {
    std::mt19937_64 random(9);
    // The generator is captured by reference, so the second run continues the sequence with new
    // numbers.
    auto roundTrips = [&random] {
        for (int i = 0; i < 20000; ++i) {
            const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
            const double d = std::bit_cast<double>(random());
            if (!std::isfinite(f) || !std::isfinite(d)) continue;
            double back = 0;
            ASSERT_TRUE(ParseDouble(ShortestText(f), back)) << ShortestText(f);
            // Float text is parsed as a double and then narrowed, and must still land on the same
            // float. Doubles are compared as bits, which also tells -0 from 0.
            ASSERT_EQ(static_cast<float>(back), f) << ShortestText(f);
            ASSERT_TRUE(ParseDouble(ShortestText(d), back)) << ShortestText(d);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d)) << ShortestText(d);
        }
    };
    roundTrips();
    double out = 0;
    EXPECT_FALSE(ParseDouble("", out));
    EXPECT_FALSE(ParseDouble("1.5x", out));

    // A C locale with a comma for a decimal point, where one is installed.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
            comma = true;
            break;
        }
    if (comma) {
        roundTrips();
        EXPECT_TRUE(ParseDouble("2.5", out));
        EXPECT_EQ(out, 2.5);
    }
    // Needed even when no comma locale was found, since the search may have switched to one with a
    // point, and the setting is process-wide.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
