// The letters of the HUD's buttons: the rule every front-end shares, and what
// it deals on the real game screen.
#include "GameFixture.h"

#include "Project/Game/ButtonKeys.h"
#include "Project/Game/ContainerKeys.h"
#include "Project/Game/QuitQuestion.h"

#include <map>

namespace {

std::map<std::string, char> LettersByName(std::string_view reserved = kContainerKeys) {
    std::map<std::string, char> out;
    for (const ButtonKey& b : DealButtonKeys(reserved)) out[b.name] = b.key;
    return out;
}

} // namespace

TEST(ChooseKey, TakesTheFirstFreeLetterOfTheLabel) {
    struct Case {
        const char* label;
        const char* taken;
        char key;
    };
    const Case cases[] = {
        {"Collect", "", 'c'},
        {"Collect", "cq", 'o'},
        {"+5 moves   100", "", 'm'},
        {"Sound", "sound", 'a'}, // every letter of the label is taken: the alphabet's first free one
        {"", "ab", 'c'},
        {"Try again", "abcdefghijklmnopqrstuvwxyz", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseKey(c.label, c.taken), c.key) << c.label << " / " << c.taken;
}

class ButtonKeys : public GameFixture {};

TEST_F(ButtonKeys, OnlyButtonsThatAPressReachesGetLetters) {
    Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}}, 1)});
    Frames(2);
    EXPECT_EQ(LettersByName(), (std::map<std::string, char>{
                                   {"sound", 's'}, {"vibration", 'b'}, {"symbols", 'y'}, {"hint", 'h'}, {"restart", 'r'}}));
    for (const ButtonKey& b : DealButtonKeys(kContainerKeys)) {
        EXPECT_TRUE(b.bounds.Contains(b.centre)) << b.name;
        if (b.name == "hint") {
            EXPECT_EQ(b.label, "Hint 25");
        }
    }
    // Reserved letters go to no button.
    EXPECT_EQ(LettersByName("hr").at("hint"), 'i');

    // Under the win panel only its own button takes presses.
    Tap("B");
    Tap("A");
    Wait(4);
    ASSERT_TRUE(Ui().winPanel->ActiveInHierarchy());
    EXPECT_EQ(LettersByName(), (std::map<std::string, char>{{"collect", 'c'}}));
}

TEST_F(ButtonKeys, TheQuitQuestionCoversTheHudAndItsStayButtonIsTheWayBack) {
    Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}})});
    Frames(2);
    ASSERT_TRUE(QuitQuestion::Ask());
    Frames(1);
    EXPECT_EQ(LettersByName(), (std::map<std::string, char>{{QuitQuestion::kQuitButton, 'q'}, {QuitQuestion::kStayButton, 'k'}}));
    EXPECT_TRUE(IsBackButton(QuitQuestion::kStayButton));
    EXPECT_FALSE(IsBackButton(QuitQuestion::kQuitButton));
    EXPECT_FALSE(IsBackButton("collect"));
}
