// The letters of the HUD's buttons as dealt on the real game screen: only what
// a press would reach gets one.
#include "GameFixture.h"

#include "Project/Game/ButtonKeys.h"
#include "Project/Game/ContainerKeys.h"

#include <map>

namespace {

std::map<std::string, char> LettersByName(const std::string& reserved = ReservedButtonKeys()) {
    std::map<std::string, char> out;
    for (const KeyedButton& b : KeyedButtons(reserved)) out[b.button->GetGameObject().Name()] = b.key;
    return out;
}

} // namespace

class ButtonKeys : public GameFixture {};

TEST_F(ButtonKeys, OnlyButtonsThatAPressReachesGetLetters) {
    Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}}, 1)});
    Frames(2);
    EXPECT_EQ(LettersByName(), (std::map<std::string, char>{
                                   {"sound", 's'}, {"vibration", 'b'}, {"symbols", 'y'}, {"hint", 'h'}, {"restart", 'r'},
                                   {"undo", 'u'}, {"add-tube", 't'}, {"levels", 'l'}}));
    // Reserved letters go to no button.
    EXPECT_EQ(LettersByName(std::string(kContainerKeys) + "hr").at("hint"), 'i');

    // Under the win panel only its own button takes presses.
    Tap("B");
    Tap("A");
    Wait(4);
    ASSERT_TRUE(Ui().winPanel->ActiveInHierarchy());
    EXPECT_EQ(LettersByName(), (std::map<std::string, char>{{"collect", 'c'}}));
}
