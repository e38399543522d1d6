/*
 * Checks the list helpers both for what they return and for how many numbers they take from the
 * shared random generator. Where a sequence matters, the expected result is not hard-coded: a
 * lambda makes the same draws by hand under TessaroTest::Recorded, then the helper runs and has to
 * give the same values with the same draw count. This relies on the generator standing at the
 * start of the recorded sequence afterwards, so nothing may draw between the recording and the
 * call under test. Other tests seed with Random::InitState or pass in an engine of their own.
 */
#include "Tessaro/Math/ListExtensions.h"

#include "DrawRecorder.h"
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using Platform::Random;
using Tessaro::ListExtensions;

TEST(ListExtensions, ForEachVisitsInOrderAndLetsFailuresThrough) {
    std::vector<std::string> seen;
    ListExtensions::ForEach(std::list<std::string>{"a", "b", "c"}, [&](const std::string& s) { seen.push_back(s); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));

    int calls = 0;
    ListExtensions::ForEach(std::vector<int>{}, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);

    // The action throws at 2, so 1 and 2 are counted and 3 is never reached. The counter is still
    // 0 from the empty list above, which is why the total below is exactly 2.
    EXPECT_THROW(ListExtensions::ForEach(std::vector<int>{1, 2, 3},
                                         [&](int v) {
                                             ++calls;
                                             if (v == 2) throw std::runtime_error("action");
                                         }),
                 std::runtime_error);
    EXPECT_EQ(calls, 2);

    // A std::function without a target throws std::bad_function_call only when it is invoked, so
    // the outcome depends on whether the list has an element.
    std::function<void(int)> none;
    EXPECT_THROW(ListExtensions::ForEach(std::vector<int>{1}, none), std::bad_function_call);
    ListExtensions::ForEach(std::vector<int>{}, none); // never called, so never fails
}

TEST(ListExtensions, IsNullOrEmpty) {
    std::vector<int> empty, one{1};
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(one));
    // The cast gives the null pointer a list type; a bare nullptr has none from which a template
    // could deduce its argument.
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&one));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(std::string("x")));
}

TEST(ListExtensions, GetRandomMakesOneDrawOverTheCount) {
    // Seeding also restarts the draw count, and the check for zero draws below depends on that.
    Random::InitState(1);
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtensions::GetRandom(static_cast<const std::vector<std::string>*>(nullptr)), "");
    std::vector<std::shared_ptr<int>> noPointers;
    EXPECT_EQ(ListExtensions::GetRandom(noPointers), nullptr);
    EXPECT_EQ(Random::DrawCount(), 0u) << "empty or absent: the default, without drawing";

    uint64_t draws = 0;
    // The upper bound of the integer Range is exclusive, so Range(0, 1) can only give 0. A
    // one-element list still costs one draw.
    int expectedOne = TessaroTest::Recorded([] { return Random::Range(0, 1); }, draws);
    EXPECT_EQ(expectedOne, 0);
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<std::string>{"only"}), "only");
    EXPECT_EQ(Random::DrawCount(), 1u);

    const std::deque<char> letters{'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    std::vector<char> expected = TessaroTest::Recorded(
        [&] {
            std::vector<char> picks;
            // Seven letters, so Range(0, 7) gives the valid indices 0 to 6.
            for (int n = 0; n < 20; ++n) picks.push_back(letters[static_cast<size_t>(Random::Range(0, 7))]);
            return picks;
        },
        draws);
    std::vector<char> picked;
    for (int n = 0; n < 20; ++n) picked.push_back(ListExtensions::GetRandom(&letters));
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(Random::DrawCount(), draws);
}

TEST(ListExtensions, ShuffleIsForwardFisherYates) {
    uint64_t draws = 0;
    // By hand: for i from 0 to n - 2, swap i with a draw from [i, n).
    std::vector<std::string> expected = TessaroTest::Recorded(
        [] {
            std::vector<std::string> v{"a", "b", "c", "d"};
            // With four elements the draws come from [0, 4), [1, 4) and [2, 4). The last position
            // has no partner left, hence three draws, and a draw equal to i leaves the element in
            // place.
            for (int i = 0; i < 3; ++i) std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(Random::Range(i, 4))]);
            return v;
        },
        draws);
    std::vector<std::string> list{"a", "b", "c", "d"};
    ListExtensions::Shuffle(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(Random::DrawCount(), 3u);

    // Two elements: one draw from [0, 2), swapped exactly when it yields 1.
    for (uint32_t seed = 0; seed < 8; ++seed) {
        // The first seeding peeks at the draw; the second one rewinds the generator so that
        // Shuffle meets the same number.
        Random::InitState(seed);
        bool swaps = Random::Range(0, 2) == 1;
        Random::InitState(seed);
        std::array<int, 2> pair{1, 2};
        ListExtensions::Shuffle(pair);
        EXPECT_EQ(Random::DrawCount(), 1u);
        EXPECT_EQ(pair, (swaps ? std::array<int, 2>{2, 1} : std::array<int, 2>{1, 2})) << "seed " << seed;
    }

    Random::InitState(3);
    std::vector<int> empty;
    std::vector<int> one{7};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    EXPECT_EQ(Random::DrawCount(), 0u) << "nothing to shuffle, nothing drawn";
    EXPECT_EQ(one, (std::vector<int>{7}));
}

TEST(ListExtensions, ShuffleKeepsEveryElementOfABitList) {
    // The element proxies of std::vector<bool> must not alias during the swap.
    Random::InitState(11);
    // Three bits are set. A swap that read a bit after overwriting it would duplicate one value
    // and lose the other, which shows as a changed count.
    std::vector<bool> bits{true, false, false, true, true, false, false, false};
    for (int round = 0; round < 20; ++round) {
        ListExtensions::Shuffle(bits);
        int ones = 0;
        for (bool b : bits) ones += b ? 1 : 0;
        ASSERT_EQ(ones, 3) << "round " << round;
    }
}

// A caller's engine: the same seed gives the same order, and the shared
// generator is not drawn from.
TEST(ListExtensions, ACallersEngineDrivesShuffleAndPick) {
    Random::InitState(5);
    const auto drawsBefore = Random::DrawCount();
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    std::mt19937 first(7), second(7);
    ListExtensions::Shuffle(a, first);
    ListExtensions::Shuffle(b, second);
    EXPECT_EQ(a, b);
    // Both engines have already been advanced by a shuffle, so equal picks also depend on the two
    // shuffles having used them alike.
    EXPECT_EQ(ListExtensions::GetRandom(a, first), ListExtensions::GetRandom(b, second));
    EXPECT_EQ(Random::DrawCount(), drawsBefore);
    // Sorting undoes the shuffle, so comparing with 1 to 8 shows that no element was lost or
    // duplicated.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
