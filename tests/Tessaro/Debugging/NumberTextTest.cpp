/*
 * These tests fix how numbers become text: floats with a set number of decimals or in the shortest
 * general form, and integers. Tables cover rounding, signs, zeros and the special values with a
 * fixed point as separator. A scoped comma locale then separates the functions that follow the
 * global locale from the invariant one.
 */
#include "Tessaro/Debugging/NumberText.h"

#include "Tessaro/Debugging/CommaCulture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Tessaro;

namespace {

TEST(NumberText, FixedDecimalsRoundHalfAwayFromZeroOnSevenSignificantDigits) {
    struct Case {
        float value;
        int decimals;
        const char* expected;
    };
    // The value is first cut to seven significant digits and then rounded to the decimals asked
    // for. The float nearest to 1e20 is really 100000002004087734272, but seven digits leave
    // 1000000 and the remaining places are filled with zeros.
    const std::vector<Case> cases = {
        {2.26f, 1, "2.3"},
        {0.0f, 1, "0.0"},
        {1.0f, 1, "1.0"},
        {2.25f, 1, "2.3"},   // exactly representable half: away from zero, not to even
        {2.35f, 1, "2.4"},   // 2.3499999 in binary, 2.350000 at seven digits
        {0.05f, 1, "0.1"},
        {0.04f, 1, "0.0"},
        {0.004f, 1, "0.0"},
        {99.96f, 1, "100.0"},
        {16.666668f, 1, "16.7"},
        {-1.25f, 1, "-1.3"},
        {-0.04f, 1, "0.0"},  // a result of zero has no sign
        {-0.0f, 1, "0.0"},
        {62.5f, 0, "63"},
        {33.333332f, 0, "33"},
        {0.4f, 0, "0"},
        {59.99f, 0, "60"},
        {1234567.0f, 2, "1234567.00"},
        {1e20f, 1, "100000000000000000000.0"},
        {std::numeric_limits<float>::infinity(), 1, "Infinity"},
        {-std::numeric_limits<float>::infinity(), 0, "-Infinity"},
        {std::nanf(""), 1, "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals, '.'), c.expected) << c.value << " with " << c.decimals;
}

TEST(NumberText, CultureDecidesTheSeparatorExceptForInvariantTexts) {
    // These run before the comma locale is installed, so the same calls below differ by nothing
    // but the global locale.
    EXPECT_EQ(FormatFixed(2.26f, 1), "2.3");
    EXPECT_EQ(FormatGeneral(0.5f), "0.5");
    ScopedCommaCulture comma;
    EXPECT_EQ(CurrentDecimalPoint(), ',');
    EXPECT_EQ(FormatFixed(2.26f, 1), "2,3");
    EXPECT_EQ(FormatFixed(1234.0f, 0), "1234") << "no separator and no grouping without decimals";
    EXPECT_EQ(FormatGeneral(0.5f), "0,5");
    EXPECT_EQ(FormatGeneralInvariant(0.5f), "0.5");
}

TEST(NumberText, GeneralFormIsTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* expected;
    };
    // Unlike the fixed form this one is not held to seven digits: 16.666666f needs eight to read
    // back as the same float. Exponents carry a sign and at least two digits.
    const std::vector<Case> cases = {
        {0.5f, "0.5"}, {-2.0f, "-2"}, {0.1f, "0.1"}, {16.666666f, "16.666666"}, {1e10f, "1E+10"}, {1e-5f, "1E-05"}, {-3.5e-20f, "-3.5E-20"},
        {std::numeric_limits<float>::infinity(), "Infinity"}, {std::nanf(""), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGeneralInvariant(c.value), c.expected) << c.value;
    EXPECT_EQ(FormatInteger(-42), "-42");
}

} // namespace
