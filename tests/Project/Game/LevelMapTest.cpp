// The level map as a player reaches it: opened from the level chip, scrolled,
// a won level played again for better stars, the current level played, a
// locked level refused.
#include "GameFixture.h"

#include "Project/Game/LevelMapScreen.h"
#include "Project/Levels/Generator.h"
#include "Project/Scripts/Managers/StoredProgress.h"

namespace {

// One red to put on two: a win in one move with two to spare, or in three
// moves (out to the empty tube and back first) with none to spare.
const std::string kFirst = LevelJson({{"A", -2.2f, 0, "R"}, {"B", 0, 0, "RR"}, {"C", 2.2f, 0, ""}}, 3, 3, "first");
// The second and third levels can each be won with a single move, but the tests only need them as
// places on the map: one to be current after the first win, one to be locked.
const std::string kSecond = LevelJson({{"A", -1.1f, 0, "Y"}, {"B", 1.1f, 0, "YY"}}, 10, 3, "second");
const std::string kThird = LevelJson({{"A", -1.1f, 0, "B"}, {"B", 1.1f, 0, "BB"}}, 10, 3, "third");
// Coins expected for winning the first level, checked both as the amount offered and as what is
// added to the starting money.
constexpr int kFirstReward = 6;

} // namespace

class LevelMapGame : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Preferences::SetInt("Tutorial", 1);
    }
    void StartThree() { Start({kFirst, kSecond, kThird}); }

    // Long enough for a move to finish before the next tap, and for the win panel to be up after
    // the last one.
    void Settle() { Wait(2.5f); }
    // Spends the whole budget of three: A to C, C back to A, then A to B. No move is left, which
    // earns one star. Needs the first level on a fresh board.
    void WinFirstWasting() {
        for (const char* t : {"A", "C"}) Tap(t);
        Settle();
        for (const char* t : {"C", "A"}) Tap(t);
        Settle();
        for (const char* t : {"A", "B"}) Tap(t);
        Settle();
        ASSERT_TRUE(State()["panels"]["win"]);
    }
    // Wins with A to B alone, leaving two of the three moves, which earns three stars.
    void WinFirstBest() {
        Tap("A");
        Tap("B");
        Settle();
        ASSERT_TRUE(State()["panels"]["win"]);
    }
    void CollectAndReload() {
        Button("collect");
        Wait(1.5f);
    }
    // Takes the level number as shown to the player, from 1, and looks it up in a list counted
    // from 0. A number below 1 would wrap to a huge index.
    nlohmann::json Entry(const nlohmann::json& state, int number) { return state["map"]["entries"][static_cast<size_t>(number - 1)]; }
    std::string Caption() { return Ui().levelTexts[0]->GetText(); }
};

// Follows one level through a poor win, a better replay and a worse replay, checking stars, coins
// and current level after each. The order matters: the best stars must exist before the worse
// replay can try to lower them.
TEST_F(LevelMapGame, AReplayKeepsTheBetterStarsPaysNothingAndNeverMovesTheLevelBack) {
    StartThree();
    WinFirstWasting();
    EXPECT_EQ(Preferences::GetInt("Stars.0"), 1) << "three moves of a budget of three";
    CollectAndReload();
    const int money = Gm().money;
    EXPECT_EQ(money, Config().startMoney + kFirstReward);
    ASSERT_EQ(Caption(), "Level 2");

    Button("levels");
    // State gives a snapshot, so it is taken again after every action whose effect is checked.
    nlohmann::json s = State();
    ASSERT_TRUE(s["map"].is_object());
    EXPECT_EQ(Entry(s, 1)["status"], "won");
    EXPECT_EQ(Entry(s, 1)["stars"], 1);
    EXPECT_EQ(Entry(s, 2)["status"], "current");
    EXPECT_EQ(Entry(s, 3)["status"], "locked");
    EXPECT_EQ(s["map"]["entries"].size(), 3u + LevelMap::kEndlessShown);

    Do("tap level:1");
    Frames(2);
    s = State();
    EXPECT_EQ(s["play"]["kind"], "replay");
    EXPECT_EQ(Caption(), "Level 1");
    EXPECT_EQ(s["winAmount"], 0) << "a replay pays no coins";
    EXPECT_TRUE(s["map"].is_null()) << "the map closes with the reload";

    WinFirstBest();
    EXPECT_EQ(Preferences::GetInt("Stars.0"), 3);
    // Stored from zero, so 1 means level 2, which the first win made current. A replay of level 1
    // that counted as progress would change it.
    EXPECT_EQ(Preferences::GetInt("Level"), 1) << "the current level stays where it was";
    EXPECT_FALSE(Preferences::HasKey(StoredProgress::kPendingRewardKey));
    CollectAndReload();
    // The running game and the saved value are checked separately, as a payment could reach either
    // one alone.
    EXPECT_EQ(Gm().money, money);
    EXPECT_EQ(Preferences::GetInt("Money"), money);
    EXPECT_EQ(State()["play"]["kind"], "current") << "after a replay the game goes on at the current level";
    EXPECT_EQ(Caption(), "Level 2");

    // A worse replay keeps the best.
    Button("levels");
    Do("tap level:1");
    Frames(2);
    WinFirstWasting();
    EXPECT_EQ(Preferences::GetInt("Stars.0"), 3);

    // Its analytics name the level played, never the current one.
    int completedLevelOne = 0;
    const nlohmann::json reports = State()["analytics"];
    for (const auto& r : reports)
        if (r["event"] == "complete" && r["level"] == 1) ++completedLevelOne;
    // Three wins of level 1 were played: the first one and two replays. The last is counted
    // although its reward panel was never collected. A replay reported under the current level
    // would be missing here, as that is level 2.
    EXPECT_EQ(completedLevelOne, 3) << reports.dump();
}

TEST_F(LevelMapGame, ALockedLevelIsRefusedAndTheCurrentLevelPlays) {
    StartThree();
    Button("levels");
    Do("tap level:3");
    nlohmann::json s = State();
    ASSERT_TRUE(s["map"].is_object()) << "a refused tap leaves the map open";
    // The caption names the level that has to be won now, not the one just before the tapped level
    // 3.
    EXPECT_EQ(s["map"]["caption"], "Win level 1 first");
    EXPECT_EQ(s["play"]["kind"], "current");
    Wait(2);
    EXPECT_TRUE(State()["map"]["caption"].is_null()) << "the caption fades";

    Do("tap level:1");
    Frames(2);
    s = State();
    EXPECT_EQ(s["play"]["kind"], "current");
    EXPECT_TRUE(s["map"].is_null());
    EXPECT_EQ(Caption(), "Level 1");
    EXPECT_EQ(s["winAmount"], kFirstReward);

    // Back closes the map on the board as it was.
    Tap("A");
    Button("levels");
    Button("map-close");
    EXPECT_TRUE(State()["map"].is_null());
    // The tube lifted before the map was opened is still selected, which shows that closing the
    // map did not reload the board.
    EXPECT_EQ(State()["selected"], "A");
}

// Starts far past a set of three levels so that the map has many more rows than fit on the screen,
// then moves it by drag, fling, wheel and a tap on a distant row.
TEST_F(LevelMapGame, TheMapOpensAtTheCurrentLevelScrollsFlingsAndReachesAnyRow) {
    Preferences::SetInt("Level", 150);
    StartThree();
    ASSERT_EQ(Caption(), "Level 151");
    Button("levels");
    nlohmann::json s = State();
    ASSERT_EQ(s["map"]["entries"].size(), 151u + LevelMap::kEndlessShown);
    // Asks for a new state on each call, so the rows are those in view now and not those in the
    // snapshot above.
    auto inView = [&] { return State()["map"]["inView"].get<std::vector<int>>(); };
    auto has = [](const std::vector<int>& rows, int n) { return std::find(rows.begin(), rows.end(), n) != rows.end(); };
    EXPECT_TRUE(has(inView(), 151));
    EXPECT_FALSE(has(inView(), 1));
    // Endless levels repeat the set's words and are locked.
    EXPECT_EQ(Entry(s, 152)["status"], "locked");

    // A quick swipe down (content back towards level 1) flings on after the finger lifts.
    const float start = s["map"]["offset"];
    Do("drag 540 600 0 -600 4");
    const float lifted = State()["map"]["offset"];
    EXPECT_LT(lifted, start);
    EXPECT_EQ(State()["play"]["kind"], "current") << "a drag over a row plays nothing";
    Frames(30);
    const float later = State()["map"]["offset"];
    // The finger is already up, so the further 100 units within 30 frames can only come from the
    // fling.
    EXPECT_LT(later, lifted - 100.0f);
    // The fling has to end before the next drags, or its remaining movement would mix with theirs.
    Wait(5);
    EXPECT_FALSE(State()["map"]["moving"]);

    // Far down, the wheel and a row many screens away.
    for (int i = 0; i < 3; ++i) Do("drag 540 300 0 1200 3");
    Wait(6);
    s = State();
    EXPECT_FLOAT_EQ(s["map"]["offset"].get<float>(), s["map"]["maxOffset"].get<float>()) << "stops at the end";
    Do("wheel 2");
    // Turning the wheel by 2 goes back two row heights. It is measured from the end, where the
    // offset was just shown to be at its maximum.
    EXPECT_FLOAT_EQ(State()["map"]["offset"].get<float>(), s["map"]["maxOffset"].get<float>() - 2 * LevelMapScreen::kRowHeight);

    // Level 1 is far out of view here, so the tap has to bring its row up first. It counts as a
    // replay because the current level is 151.
    Do("tap level:1");
    Frames(2);
    EXPECT_EQ(State()["play"]["kind"], "replay");
    EXPECT_EQ(Caption(), "Level 1");
    EXPECT_EQ(State()["template"], "Level first");
}

// Checks the rules for entries without a scene. An index below the current one is won, an equal
// one is current and a higher one is locked. With two words that wrap, index 3 takes the word at 3
// % 2 = 1, Hard, and index 4 the one at 0, None.
TEST_F(LevelMapGame, EntriesTakeTheirWordsFromTheSetOrFromTheCurvePastIt) {
    const LevelWords wraps{{Levels::LevelWord::None, Levels::LevelWord::Hard}, false};
    LevelWords made = wraps;
    made.madePastTheSet = true;
    struct Case {
        const char* name;
        // A reference, so the words must outlive the table; both sets are locals declared before
        // it.
        const LevelWords& words;
        int index, current;
        LevelMap::EntryStatus status;
        Levels::LevelWord label;
    };
    const Case cases[] = {
        {"a won level of the set", wraps, 0, 3, LevelMap::EntryStatus::Won, Levels::LevelWord::None},
        {"a set that wraps repeats its words", wraps, 3, 3, LevelMap::EntryStatus::Current, Levels::LevelWord::Hard},
        {"past the set", wraps, 4, 3, LevelMap::EntryStatus::Locked, Levels::LevelWord::None},
        {"a made level takes its place's word", made, 2, 0, LevelMap::EntryStatus::Locked,
         Levels::WordFromText(Levels::DifficultyLabel(3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelMap::Entry e = LevelMap::EntryAt(c.index, c.current, c.words);
        EXPECT_EQ(e.number, c.index + 1);
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(e.label, c.label);
    }
    EXPECT_EQ(Levels::WordFromText("Very hard"), Levels::LevelWord::VeryHard);
    EXPECT_EQ(Levels::WordFromText("-"), Levels::LevelWord::None);
    // The count is the larger of the set's size and the current level's number, plus five endless
    // rows: 200 + 5 = 205, and for index 400, 401 + 5 = 406. A negative index counts as 0, giving
    // 1 + 5 = 6. At the highest level index no endless rows are added, so no entry lies beyond it.
    EXPECT_EQ(LevelMap::EntryCount(200, 0), 205);
    EXPECT_EQ(LevelMap::EntryCount(200, 400), 406);
    EXPECT_EQ(LevelMap::EntryCount(0, -7), 6) << "a damaged level reads as the first";
    EXPECT_EQ(LevelMap::EntryCount(200, StoredProgress::kMaxLevelIndex), StoredProgress::kMaxLevelIndex + 1);
}
