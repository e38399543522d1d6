// Stars measure the winning line against the fewest moves that win: kept as
// the level's best with the progress, shown filling one by one on the win panel.
#include "GameFixture.h"

#include "Project/Game/WinStars.h"
#include "Project/Scripts/Managers/SoundNumbers.h"
#include "Project/Scripts/Managers/Stars.h"
#include "Project/Scripts/Managers/StoredProgress.h"

#include "Platform/Scene/Engine.h"

#include <algorithm>

using Platform::Preferences;

namespace {

// B onto A wins in one move; A and C can pass the reds back and forth.
std::string RedsLevel(int budget, bool withSolution = true) {
    std::string level = LevelJson({{"A", -2.2f, 0, "RR"}, {"B", 0, 0, "R"}, {"C", 2.2f, 0, ""}}, budget);
    // Puts the field just before the last character, which has to be the closing brace of the
    // level's JSON, so the solution becomes part of the same object.
    if (withSolution) level.insert(level.size() - 1, ",\"solution\":[\"B>A\"]");
    return level;
}

} // namespace

TEST(StarsRule, ThreeAtTheFewestTwoWithinHalfTheSlackRoundedUpOneOtherwise) {
    struct Case {
        int fewest, budget, used;
        bool helped;
        int stars;
    };
    // With a fewest of 4 and a budget of 10 the slack is 6 and half of it 3, so 5 to 7 moves earn
    // two stars and 8 earns one. A budget of 9 leaves a slack of 5, whose half rounds up to 3, so
    // 7 is still the last two-star count. Help drops even the fewest moves to one star.
    const Case cases[] = {
        {4, 10, 4, false, 3},  {4, 10, 5, false, 2}, {4, 10, 7, false, 2}, {4, 10, 8, false, 1},
        {4, 9, 7, false, 2},   {4, 9, 8, false, 1},  {4, 4, 4, false, 3},  {4, 5, 5, false, 2},
        {4, 10, 4, true, 1},   {0, 0, 0, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarsForWin(c.fewest, c.budget, c.used, c.helped), c.stars)
            << c.fewest << " of " << c.budget << ", used " << c.used << (c.helped ? ", helped" : "");
}

class Stars : public GameFixture {
protected:
    void Settle() {
        // The frame cap keeps a board that never comes to rest from hanging the test.
        for (int i = 0; i < 600 && Gm().Board().AnyProcessing(); ++i) Frames(1);
        Frames(30);
    }
    void Move(const std::string& from, const std::string& to) {
        Tap(from);
        Tap(to);
        Settle();
    }
};

TEST_F(Stars, EachKindOfWinEarnsItsStarsAndTheBestIsKeptWithTheLevelAdvance) {
    struct Case {
        const char* what;
        std::string level;
        std::vector<const char*> play; // "XY": tap X then Y; "undo", "buy"
        int stars;
    };
    // The fewest here is 1, so a budget of 6 leaves a slack of 5 and two stars reach up to 4
    // moves: "AC", "BC" spends 2, while the five-move line falls past it.
    const Case cases[] = {
        {"the fewest moves", RedsLevel(6), {"BA"}, 3},
        {"within half the slack", RedsLevel(6), {"AC", "BC"}, 2},
        {"beyond it", RedsLevel(6), {"AC", "CA", "AC", "CA", "BA"}, 1},
        {"undone moves do not count", RedsLevel(6), {"AC", "undo", "BA"}, 3},
        {"bought moves", RedsLevel(1), {"AC", "buy", "BC"}, 1},
        {"the extra tube", RedsLevel(6), {"tube", "BA"}, 1},
        {"measured by the solver without a recorded solution", RedsLevel(6, false), {"AC", "BC"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::UseMemory();
        Start({c.level});
        Settle();
        // Each const char* becomes a std::string here so that the comparisons below look at the
        // text and not at pointers.
        for (const std::string step : c.play) {
            if (step == "undo") Button("undo");
            else if (step == "buy") Button("buy-moves");
            else if (step == "tube") Button("add-tube");
            else Move(step.substr(0, 1), step.substr(1, 1));
            Settle();
        }
        const nlohmann::json s = State();
        ASSERT_TRUE(s["panels"]["win"]) << s.dump();
        EXPECT_EQ(s["stars"]["earned"], c.stars);
        EXPECT_EQ(s["stars"]["best"], c.stars);
        EXPECT_EQ(Preferences::GetInt("Stars.0"), c.stars);
        EXPECT_EQ(Preferences::GetInt("Level"), 1);
        // The reward is the same whatever the stars.
        EXPECT_EQ(s["winAmount"], 6);
        session_.Stop();
    }
}

TEST_F(Stars, FillOneByOneOnTheWinPanelWithASoundEach) {
    Start({RedsLevel(6)});
    Settle();
    Move("A", "C");
    // Tapped one by one, since Move would settle afterwards and run frames in which stars could
    // fill before the loop below begins to watch; the expected list starts at 0.
    Tap("B");
    Tap("C");
    Wait(1.0f + GM::kWinHoldSeconds); // the clearing ends the round; the panel follows
    ASSERT_TRUE(State()["panels"]["win"]);
    ASSERT_EQ(Gm().StarsEarned(), 2);
    const Ref<WinStars> stars = Engine::FindObjectOfType<WinStars>();
    ASSERT_TRUE(stars);
    Sounds();
    std::vector<int> filled;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        // Notes a count only when it changes, so 120 frames shrink to a few values; two stars
        // filling in one frame would give 0, 2 and not match.
        if (filled.empty() || filled.back() != stars->Filled()) filled.push_back(stars->Filled());
    }
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2})) << "one star at a time, up to the two earned";
    const std::vector<int> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), GameSound::Star), 2);
    EXPECT_EQ(Gm().money, Config().startMoney) << "stars pay nothing";
}
