// The keys that tap the containers, dealt from a board picture alone: the same
// for the terminal, the window and the browser.
#include "Project/Game/ContainerKeys.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Boards are built from ids and positions alone, handed to ContainerKeys::Update, and the dealt
// keys are read back through KeyOf and KeyLength. A container's x sets its place from left to
// right and its z the depth of its row, while Keys gathers the answers by id so that a whole deal
// compares in one step. The table cases start from a fresh ContainerKeys, but the last test feeds
// one object several boards in turn, because an earlier deal affects the next.
BoardContainerView At(uint64_t id, float x, float z) {
    BoardContainerView c;
    c.id = id;
    c.position = {x, 0, z};
    return c;
}

std::map<uint64_t, std::string> Keys(const ContainerKeys& keys, const std::vector<BoardContainerView>& board) {
    std::map<uint64_t, std::string> out;
    for (const BoardContainerView& c : board) out[c.id] = keys.KeyOf(c.id);
    return out;
}

} // namespace

TEST(ContainerKeys, FrontRowFirstThenEachRowLeftToRight) {
    struct Case {
        const char* what;
        std::vector<BoardContainerView> board;
        std::map<uint64_t, std::string> keys;
    };
    // A smaller z is nearer the front. A depth of 0.3 is ignored, so x alone orders that pair,
    // while 2.5 puts id 1 last although its x lies between the others.
    const Case cases[] = {
        {"one row, listed out of order", {At(1, 2.2f, 0), At(2, -2.2f, 0), At(3, 0, 0)}, {{1, "3"}, {2, "1"}, {3, "2"}}},
        {"a row behind comes after the front", {At(1, 0, 2.5f), At(2, 1, 0), At(3, -1, 0)}, {{1, "3"}, {2, "2"}, {3, "1"}}},
        {"small depth differences share a row", {At(1, 1, 0.3f), At(2, -1, 0)}, {{1, "2"}, {2, "1"}}},
        {"twelve take the whole top row of keys",
         {At(1, 0, 0), At(2, 1, 0), At(3, 2, 0), At(4, 3, 0), At(5, 4, 0), At(6, 5, 0), At(7, 6, 0), At(8, 7, 0),
          At(9, 8, 0), At(10, 9, 0), At(11, 10, 0), At(12, 11, 0)},
         {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "0"}, {11, "-"}, {12, "="}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContainerKeys keys;
        keys.Update(c.board);
        EXPECT_EQ(Keys(keys, c.board), c.keys);
        EXPECT_EQ(keys.KeyLength(), 1u);
    }
}

TEST(ContainerKeys, ThirteenOrMoreGetNumbersOfOneLength) {
    std::vector<BoardContainerView> board;
    // Ids start at 100 so that a key cannot be mistaken for an id: i = 0 reads "01" and i = 12
    // reads "13". With equal lengths no key is the beginning of another, as "1" would be of "13".
    for (uint64_t i = 0; i < 13; ++i) board.push_back(At(100 + i, static_cast<float>(i), 0));
    ContainerKeys keys;
    keys.Update(board);
    EXPECT_EQ(keys.KeyLength(), 2u);
    EXPECT_EQ(keys.KeyOf(100), "01");
    EXPECT_EQ(keys.KeyOf(112), "13");
}

TEST(ContainerKeys, KeysStayWhenContainersVanishAndAreDealtAfreshForANewBoard) {
    ContainerKeys keys;
    keys.Update({At(1, -1, 0), At(2, 1, 0), At(3, 0, 2.5f)});
    // The front left one vanishes; the one behind keeps its key and number.
    keys.Update({At(2, 1, 0), At(3, 0, 0)});
    EXPECT_EQ(keys.KeyOf(2), "2");
    // Id 3 now stands in the front row left of id 2, so a fresh deal would give it "1"; "3" proves
    // that the old deal holds.
    EXPECT_EQ(keys.KeyOf(3), "3");
    // A reload makes every container anew.
    keys.Update({At(7, 1, 0), At(8, -1, 0)});
    EXPECT_EQ(keys.KeyOf(8), "1");
    EXPECT_EQ(keys.KeyOf(7), "2");
    EXPECT_EQ(keys.KeyOf(2), "");
}
