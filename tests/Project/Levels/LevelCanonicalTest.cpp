/*
 * Checks which boards count as one puzzle. CanonicalForm must give equal results for a board in
 * disguise and different ones when the play changes, while LayoutForm looks at less and ignores
 * how the colours are arranged. Most variants start from Base and change one thing, so a failure
 * points at that property.
 */
#include "LevelBuilder.h"

#include "Project/Levels/LevelCanonical.h"

#include <gtest/gtest.h>

using namespace Levels;
using namespace LevelsTest;

namespace {

// A board with a row behind a vanishing tube, so that the relation counts.
LevelData Base() {
    // A and C hold the same balls and differ only in that A can vanish and has A2 behind it.
    return MakeLevel(3, 9, {{"A", "RB", {}, true}, {"A2", "BRY", {"A"}}, {"B", "YY"}, {"C", "RB"}, {"D", "Y"}});
}

TEST(LevelCanonical, SamePuzzleUnderRelabellingReorderingAndMirroring) {
    const std::string base = CanonicalForm(Base());

    // Red becomes Green, Blue becomes Orange and Yellow becomes Purple in all tubes, so BRY turns
    // into OGP.
    LevelData relabelled = MakeLevel(3, 9, {{"A", "GO", {}, true}, {"A2", "OGP", {"A"}}, {"B", "PP"}, {"C", "GO"}, {"D", "P"}});
    LevelData reordered = MakeLevel(3, 9, {{"D", "Y"}, {"C", "RB"}, {"A", "RB", {}, true}, {"B", "YY"}, {"A2", "BRY", {"A"}}});
    LevelData mirrored = Base();
    // Negating x swaps left and right and leaves the order in the list alone.
    for (ContainerData& container : mirrored.containers) container.position[0] = -container.position[0];
    LevelData otherBudget = Base();
    otherBudget.moveCount = 4;

    struct Case {
        const char* what;
        LevelData level;
        bool same;
    };
    LevelData swappedBall = MakeLevel(3, 9, {{"A", "BR", {}, true}, {"A2", "BRY", {"A"}}, {"B", "YY"}, {"C", "RB"}, {"D", "Y"}});
    LevelData stays = Base();
    stays.containers[0].canEmpty = false;
    LevelData unblocked = Base();
    unblocked.containers[1].blockers.clear();
    LevelData taller = Base();
    taller.matchCount = 4;
    const Case cases[] = {
        {"colours renamed", relabelled, true},
        {"containers listed in another order", reordered, true},
        {"board mirrored", mirrored, true},
        {"another budget", otherBudget, true},
        {"two balls swapped", swappedBall, false},
        {"a tube that stays", stays, false},
        {"no row behind", unblocked, false},
        {"another match count", taller, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CanonicalForm(c.level) == base, c.same) << c.what;
}

TEST(LevelCanonical, ColoursWithTheSamePartAreTriedInEveryOrder) {
    // Red and Blue play the same part in both tubes, so only trying both
    // orders finds that these two are one puzzle.
    LevelData a = MakeLevel(3, 9, {{"A", "RBR"}, {"B", "BRB"}, {"C", ""}});
    LevelData b = MakeLevel(3, 9, {{"A", "BRB"}, {"B", "RBR"}, {"C", ""}});
    EXPECT_EQ(CanonicalForm(a), CanonicalForm(b));
    // Both boards have stacks of 3, 3 and 0, and that is enough although colours and budget
    // differ. The next line still has six balls, but in stacks of 2, 4 and 0.
    EXPECT_EQ(LayoutForm(a), LayoutForm(MakeLevel(3, 1, {{"X", "YYG"}, {"Y", "GGG"}, {"Z", ""}})));
    EXPECT_NE(LayoutForm(a), LayoutForm(MakeLevel(3, 1, {{"X", "YY"}, {"Y", "GGGG"}, {"Z", ""}})));
}

} // namespace
