// A result holds its value or its failure's line, and reading the side it does
// not hold is a bug that must surface as BadResultAccess, never as garbage.
#include "Platform/Core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

Result<int> Half(int n) {
    if (n % 2 != 0) return Failure{std::to_string(n) + " is odd"};
    return n / 2;
}

Status Even(int n) {
    if (Result<int> half = Half(n); !half) return Failure{half.Error()};
    return {};
}

} // namespace

TEST(Result, HoldsTheValueOrTheLine) {
    Result<int> good = Half(8);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 4);
    EXPECT_THROW((void)good.Error(), BadResultAccess);

    Result<int> bad = Half(7);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.Error(), "7 is odd");
    EXPECT_THROW((void)bad.Value(), BadResultAccess);
    EXPECT_THROW((void)*bad, BadResultAccess);
}

TEST(Result, StatusCarriesAFailureUpUnchanged) {
    EXPECT_TRUE(Even(2));
    EXPECT_THROW((void)Even(2).Error(), BadResultAccess);
    EXPECT_EQ(Even(3).Error(), "3 is odd");
}

TEST(Result, MoveOnlyValuesMoveOut) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(5);
    std::unique_ptr<int> taken = std::move(made).Value();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 5);
    Result<std::unique_ptr<int>> failed = Failure{"none"};
    EXPECT_THROW((void)std::move(failed).Value(), BadResultAccess);
}

// A range-for binds only the outermost temporary's result; the value must outlive the Result.
TEST(Result, ARangeForOverATemporarysValueOutlivesIt) {
    auto names = [] { return Result<std::vector<std::string>>(std::vector<std::string>{"a long name past any small buffer", "b"}); };
    std::string joined;
    for (const std::string& n : names().Value()) joined += n;
    for (const std::string& n : *names()) joined += n;
    EXPECT_EQ(joined, "a long name past any small buffer" "b" "a long name past any small buffer" "b");
}
