// Playing by keyboard on the real game screen: keys become presses where the
// tubes and buttons are, Escape backs out before it asks to quit, and the keys
// show while the keyboard is in use.
#include "GameFixture.h"

#include "Project/Game/Hint.h"
#include "Project/Game/KeyboardPlay.h"
#include "Project/Game/QuitQuestion.h"

#include "Platform/Scene/Engine.h"

#include <set>

namespace {

const std::string kTwoTubes = LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}, {"C", 3.3f, 0, ""}});

} // namespace

class KeyboardPlayTest : public GameFixture {
protected:
    // One key as a front-end hands it over, then a few frames for the press to land.
    bool Type(KeyboardPlay& keys, const std::string& key) {
        keys.Refresh();
        const bool did = keys.Key(key);
        Frames(3);
        return did;
    }
    std::string Selected() { return Gm().selected ? Gm().selected->Name() : ""; }
};

TEST_F(KeyboardPlayTest, NumberKeysLiftAndMoveAndEscapePutsBackBeforeItAsks) {
    Start({kTwoTubes});
    Frames(2);
    KeyboardPlay keys(true);
    EXPECT_TRUE(Type(keys, "1"));
    EXPECT_EQ(Selected(), "A");
    // Escape first puts a lifted run back, and asks nothing.
    EXPECT_TRUE(Type(keys, "Escape"));
    EXPECT_EQ(Selected(), "");
    EXPECT_FALSE(QuitQuestion::Shown());
    Wait(1);
    EXPECT_TRUE(Type(keys, "2"));
    EXPECT_TRUE(Type(keys, "1"));
    Wait(3);
    EXPECT_EQ(Balls("B"), std::vector<std::string>{});
    EXPECT_EQ(Gm().level->moveCount, 9);
    // Keys that play nothing are left to the front-end.
    EXPECT_FALSE(Type(keys, "4"));
    EXPECT_FALSE(Type(keys, "x"));
    EXPECT_FALSE(Type(keys, "Backspace"));
}

TEST_F(KeyboardPlayTest, EscapeAsksToQuitAndBacksOutOfTheQuestion) {
    Start({kTwoTubes});
    Frames(2);
    KeyboardPlay window(true), page(false);
    EXPECT_FALSE(Type(page, "Escape")) << "a page never asks";
    EXPECT_FALSE(QuitQuestion::Shown());

    EXPECT_TRUE(Type(window, "Escape"));
    EXPECT_TRUE(QuitQuestion::Shown());
    // The board under the question takes no key, nor does what stands where a tube's key would press.
    EXPECT_FALSE(Type(window, "1"));
    EXPECT_EQ(Selected(), "");
    EXPECT_TRUE(QuitQuestion::Shown());
    EXPECT_TRUE(Type(window, "Escape"));
    EXPECT_FALSE(QuitQuestion::Shown()) << "Escape answers Keep playing";
    EXPECT_FALSE(QuitQuestion::QuitChosen());

    Type(window, "Escape");
    EXPECT_TRUE(Type(window, "q"));
    EXPECT_TRUE(QuitQuestion::QuitChosen());
}

TEST_F(KeyboardPlayTest, LettersPressTheButtonsShownWithThem) {
    Start({kTwoTubes});
    Frames(2);
    KeyboardPlay keys(true);
    keys.Refresh();
    EXPECT_TRUE(keys.Badges().empty()) << "nothing is shown before the keyboard is used";
    EXPECT_TRUE(Type(keys, "h"));
    Hint* hint = Engine::FindObjectOfType<Hint>().Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->MoveShown().first) << "h asked for a hint";

    std::set<std::string> shown;
    for (const KeyBadge& b : keys.Badges()) shown.insert(b.text);
    EXPECT_EQ(shown, (std::set<std::string>{"1", "2", "3", "s", "b", "y", "h", "r"}));
    keys.PointerUsed();
    EXPECT_TRUE(keys.Badges().empty()) << "a pointer press hides them";
    keys.HoldKeysShown(true);
    EXPECT_FALSE(keys.Badges().empty()) << "Tab or Alt held shows them";
    keys.HoldKeysShown(false);
    EXPECT_TRUE(Type(keys, "Space"));
    EXPECT_TRUE(keys.TakeBoardRequest());
    EXPECT_FALSE(keys.TakeBoardRequest()) << "one request is taken once";
}

TEST_F(KeyboardPlayTest, KeysOfTwoDigitsAreTypedOneAfterAnother) {
    std::vector<C_> many;
    for (int i = 0; i < 13; ++i) many.push_back({"T" + std::to_string(i), static_cast<float>(i) * 2.2f - 13.2f, 0, i == 0 ? "R" : ""});
    Start({LevelJson(many)});
    Frames(2);
    KeyboardPlay keys(true);
    EXPECT_TRUE(Type(keys, "0"));
    EXPECT_EQ(keys.Typed(), "0");
    EXPECT_EQ(Selected(), "");
    // Backspace and Escape take back what is half typed.
    EXPECT_TRUE(Type(keys, "Backspace"));
    EXPECT_EQ(keys.Typed(), "");
    Type(keys, "1");
    EXPECT_TRUE(Type(keys, "Escape"));
    EXPECT_EQ(keys.Typed(), "");
    EXPECT_FALSE(QuitQuestion::Shown());
    Type(keys, "0");
    Type(keys, "1");
    EXPECT_EQ(Selected(), "T0");
}
