#include "FrontEnds/Graphics/DrawBatcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Platform;

namespace {

struct Item {
    int program;
    DrawBatcher::Bounds bounds;
};

bool Overlap(const DrawBatcher::Bounds& a, const DrawBatcher::Bounds& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// The picture stays as painted: every item drawn once, each run of one program,
// and of any two items that overlap, the one added first drawn first.
void ExpectSamePicture(const std::vector<Item>& items, const DrawBatcher& batcher) {
    const std::vector<uint32_t>& order = batcher.Order();
    ASSERT_EQ(order.size(), items.size());
    std::vector<size_t> position(items.size(), items.size());
    for (size_t at = 0; at < order.size(); ++at) {
        ASSERT_LT(order[at], items.size());
        EXPECT_EQ(position[order[at]], items.size()) << "item " << order[at] << " drawn twice";
        position[order[at]] = at;
    }
    size_t covered = 0;
    for (const DrawBatcher::Run& run : batcher.Runs()) {
        EXPECT_EQ(run.first, covered);
        for (size_t at = run.first; at < run.first + run.count; ++at) EXPECT_EQ(items[order[at]].program, run.program);
        covered += run.count;
    }
    EXPECT_EQ(covered, items.size());
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (Overlap(items[i].bounds, items[j].bounds)) {
                EXPECT_LT(position[i], position[j]) << "items " << i << " and " << j << " overlap";
            }
}

std::string Programs(const DrawBatcher& batcher) {
    std::string runs;
    for (const DrawBatcher::Run& run : batcher.Runs()) runs += std::to_string(run.program);
    return runs;
}

struct BatchCase {
    const char* name;
    std::vector<Item> items;
    const char* runs; // the program of each draw, in order
    friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }
};

class DrawBatcherTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(DrawBatcherTest, MergesWhatTheOrderAllows) {
    const BatchCase& c = GetParam();
    DrawBatcher batcher;
    for (const Item& item : c.items) batcher.Add(item.program, item.bounds);
    batcher.Plan();
    ExpectSamePicture(c.items, batcher);
    EXPECT_EQ(Programs(batcher), c.runs);
}

// Panels (program 0) with a label each (program 1), side by side.
const DrawBatcher::Bounds kLeft{0, 0, 10, 10}, kLeftText{2, 2, 8, 8};
const DrawBatcher::Bounds kRight{20, 0, 30, 10}, kRightText{22, 2, 28, 8};

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawBatcherTest,
    ::testing::Values(BatchCase{"Nothing", {}, ""},
                      BatchCase{"PanelsApartShareTwoDraws", {{0, kLeft}, {1, kLeftText}, {0, kRight}, {1, kRightText}}, "01"},
                      // A panel laid over an earlier label must come after it.
                      BatchCase{"PanelOverALabelStaysAfterIt", {{0, kLeft}, {1, kLeftText}, {0, {5, 5, 15, 15}}}, "010"},
                      // Touching edges count as overlapping: a shared pixel row keeps its order.
                      BatchCase{"TouchingEdgesKeepTheirOrder", {{0, kLeft}, {1, kLeftText}, {0, {8, 0, 20, 10}}}, "010"},
                      BatchCase{"ThreePrograms", {{0, kLeft}, {2, kLeftText}, {0, kRight}, {2, kRightText}, {1, {40, 0, 50, 10}}, {0, {60, 0, 70, 10}}},
                                "021"},
                      // Only the latest draw of a program is joined: the right panel came after
                      // the left label's draw began, so the right label needs one of its own.
                      BatchCase{"JoinsOnlyTheLatestDraw", {{0, kLeft}, {2, kLeftText}, {1, kRight}, {2, kRightText}}, "0212"},
                      BatchCase{"OneProgramIsOneDraw", {{1, kLeft}, {1, kLeft}, {1, kRight}}, "1"}),
    [](const ::testing::TestParamInfo<BatchCase>& param) { return std::string(param.param.name); });

TEST(DrawBatcher, RandomScenesKeepEveryOverlapInOrder) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0.0f, 100.0f), size(1.0f, 30.0f);
    std::uniform_int_distribution<int> program(0, 2);
    DrawBatcher batcher;
    for (int scene = 0; scene < 200; ++scene) {
        std::vector<Item> items(static_cast<size_t>(scene % 40));
        batcher.Clear();
        for (Item& item : items) {
            const float x = at(random), y = at(random);
            item = {program(random), {x, y, x + size(random), y + size(random)}};
            batcher.Add(item.program, item.bounds);
        }
        batcher.Plan();
        ExpectSamePicture(items, batcher);
        if (::testing::Test::HasFailure()) FAIL() << "scene " << scene;
    }
}

} // namespace
