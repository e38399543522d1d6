// What a new player is shown: the hand that points out the first move, the
// one-time prompts for new kinds of container, and why a tap was refused.
#include "GameFixture.h"

#include "Project/Scripts/Managers/TutorialMoves.h"
#include "Tessaro/Scene/TransformExtensions.h"

using Strings = std::vector<std::string>;

namespace {

bool Shown(const Ref<GameObject>& o) { return o && o->ActiveInHierarchy(); }

// The first level as shipped: two reds beside one red.
std::string ShippedFirstLevel() { return LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}}, 3); }

} // namespace

class FirstLevel : public GameFixture {
protected:
    // The container the hand points at from just below its base; empty while no hand shows.
    std::string Pointed() {
        Frames(1);
        Hand* hand = Ui().tutorialHand.Get();
        if (!hand || !hand->GetGameObject().ActiveInHierarchy()) return "";
        const Vector3 tip = hand->GetTransform().Position();
        std::string nearest;
        float nearestGap = 150.0f; // pixels of the 1080 x 1920 screen: a base's depth and more
        for (auto& ref : Gm().containers) {
            const Vector3 foot = Gm().cam->WorldToScreenPoint(ref->GetTransform().Position());
            const float gap = foot.y - tip.y;
            if (std::abs(foot.x - tip.x) < 1.0f && gap >= 0 && gap < nearestGap) {
                nearest = ref->Name();
                nearestGap = gap;
            }
        }
        if (!nearest.empty()) return nearest;
        return "(nowhere)";
    }
};

// On a crowded board the search for the hand's move takes more than one
// frame's share; the hand waits for it rather than holding a frame up.
TEST_F(FirstLevel, OnACrowdedBoardTheHandShowsOnceItsMoveIsFound) {
    const std::string stacks[] = {"RYG", "YBB", "PRP", "RGB", "BPP", "YPY", "YPG", "RGB", "YGR", "RBG", "", ""};
    std::vector<C_> containers;
    for (size_t i = 0; i < std::size(stacks); ++i)
        containers.push_back({"T" + std::to_string(i), -6.6f + 1.2f * static_cast<float>(i % 6), i < 6 ? 0.0f : 3.0f, stacks[i]});
    Start({LevelJson(containers, 60)});
    ASSERT_TRUE(Ui().TutorialActive());
    // What the search gives at once: a winning play's first move, or else the rules' first.
    const std::optional<Levels::LevelMove> win = TutorialSearch(Gm().Board().ToBoardState());
    const std::optional<TutorialMove> fallback = FirstAllowedMove(Gm());
    ASSERT_TRUE(win || fallback);
    const std::string expected =
        win ? Gm().Board().containers[static_cast<size_t>(win->from)].name : fallback->from->Name();
    EXPECT_FALSE(Ui().tutorialHand->GetGameObject().ActiveSelf()) << "the first frame's share does not find it";
    int frames = 0;
    while (!Ui().tutorialHand->GetGameObject().ActiveSelf() && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 1);
    EXPECT_EQ(Pointed(), expected);
}

TEST_F(FirstLevel, FollowingTheHandWinsAndTheHandIsGoneAfterTheFirstMove) {
    Start({ShippedFirstLevel(), ShippedFirstLevel()});
    ASSERT_TRUE(State()["tutorial"][0]);
    const std::string first = Pointed();
    ASSERT_TRUE(first == "A" || first == "B") << first;
    Wait(0.5f);
    EXPECT_EQ(Pointed(), first) << "the hand stays on the container until it is picked";

    Tap(first);
    const std::string target = Pointed();
    ASSERT_TRUE((target == "A" || target == "B") && target != first) << target;
    EXPECT_TRUE(State()["tutorial"][1]) << "the hand points beside the second prompt";

    Tap(target);
    EXPECT_EQ(Pointed(), "") << "gone once the first move is made";
    Wait(3);
    ASSERT_TRUE(State()["panels"]["win"]) << "the move the hand showed wins the level";
    Button("collect");
    Wait(2);
    EXPECT_EQ(Pointed(), "") << "and it does not come back on the next level";
}

TEST_F(FirstLevel, PickingAnotherContainerMovesTheHandToWhereItsRunCanGo) {
    Start({LevelJson({{"A", -3.3f, 0, "Y"}, {"B", -1.1f, 0, "RR"}, {"C", 1.1f, 0, "R"}, {"D", 3.3f, 0, "YY"}}, 5)});
    const std::string shown = Pointed();
    ASSERT_NE(shown, "");
    for (const char* other : {"A", "B", "C", "D"}) {
        if (other == shown) continue;
        SCOPED_TRACE(other);
        Tap(other);
        const std::string target = Pointed();
        ASSERT_NE(target, "");
        ASSERT_NE(target, "(nowhere)");
        EXPECT_NE(target, other);
        EXPECT_TRUE(Gm().CheckConditions(C(other), C(target))) << "the hand shows a move the rules allow";
        Tap(other); // put back: still no move, the hand shows the first move again
        EXPECT_EQ(Pointed(), shown);
        Wait(1);
    }
}

TEST_F(FirstLevel, WithoutAWinTheHandStillShowsAMoveTheRulesAllow) {
    // One move left and nothing can clear: still the player learns to tap and move.
    Start({LevelJson({{"A", -1.1f, 0, "RY"}, {"B", 1.1f, 0, ""}}, 1)});
    EXPECT_EQ(Pointed(), "A");
    Tap("A");
    EXPECT_EQ(Pointed(), "B");
}

TEST_F(FirstLevel, ADoneTutorialShowsNoHand) {
    Preferences::SetInt("Tutorial", 1);
    Start({ShippedFirstLevel()});
    EXPECT_EQ(Pointed(), "");
}

// --- one-time prompts ------------------------------------------------------------

class FirstTimePrompts : public FirstLevel {
protected:
    void SetUp() override {
        FirstLevel::SetUp();
        development_ = true; // for key R
        Preferences::SetInt("Tutorial", 1);
    }
};

TEST_F(FirstTimePrompts, EachShowsOnceStaysUntilTheFirstMoveAndNotAgainAfterAReload) {
    struct Case {
        const char* what;
        std::string level;
        const char* key;
        Ref<GameObject> UIM::*prompt;
    };
    const Case cases[] = {
        {"blocked", LevelJson({{"F", 0, 0, "R", "", true}, {"K", 0, 2.5f, "RR", "F"}, {"E", 2.2f, 0, ""}}), "SeenBlocked",
         &UIM::blockedPrompt},
        {"vanishing", LevelJson({{"F", 0, 0, "RR", "", true}, {"G", -2.2f, 0, "B"}, {"E", 2.2f, 0, ""}}), "SeenVanishing",
         &UIM::vanishingPrompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level with the new container comes second: the first has none to explain.
        Preferences::DeleteAll();
        Preferences::SetInt("Tutorial", 1);
        Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}}), c.level});
        EXPECT_FALSE(Shown(Ui().blockedPrompt) || Shown(Ui().vanishingPrompt));
        EXPECT_FALSE(Preferences::HasKey(c.key));
        Tap("B");
        Tap("A");
        Wait(3);
        Button("collect");
        Wait(2);

        ASSERT_TRUE(Shown(Ui().*c.prompt));
        EXPECT_TRUE(Preferences::HasKey(c.key)) << "seen once shown";
        Tap("F");
        Wait(0.5f);
        EXPECT_TRUE(Shown(Ui().*c.prompt)) << "a selection is not yet a move";
        Tap("E");
        EXPECT_FALSE(Shown(Ui().*c.prompt)) << "gone with the first move";

        Gm().ReloadGame(); // the restart button's call (development mode's panel covers the button)
        Frames(2);
        EXPECT_FALSE(Shown(Ui().*c.prompt)) << "not again after a reload";

        Do("key R");
        Frames(2);
        EXPECT_FALSE(Preferences::HasKey(c.key)) << "the developer reset forgets it with the rest";
        session_.Stop();
    }
}

TEST_F(FirstTimePrompts, BothNewKindsInOneLevelTakeTurnsAfterTheTutorial) {
    Preferences::DeleteAll();
    Start({LevelJson({{"F", 0, 0, "R", "", true}, {"K", 0, 2.5f, "BRR", "F"}, {"B", -2.2f, 0, "BB"}, {"E", 2.2f, 0, ""}})});
    ASSERT_TRUE(State()["tutorial"][0]);
    EXPECT_FALSE(Shown(Ui().blockedPrompt)) << "the tutorial speaks first";
    Tap("F");
    Tap("E");
    EXPECT_FALSE(State()["tutorial"][1]);
    EXPECT_TRUE(Shown(Ui().blockedPrompt));
    EXPECT_FALSE(Shown(Ui().vanishingPrompt));
    Wait(3);
    Tap("K");
    Tap("E");
    EXPECT_FALSE(Shown(Ui().blockedPrompt));
    EXPECT_TRUE(Shown(Ui().vanishingPrompt));
    Wait(3);
    Tap("K");
    Tap("B");
    EXPECT_FALSE(Shown(Ui().blockedPrompt) || Shown(Ui().vanishingPrompt));
    EXPECT_TRUE(Preferences::HasKey("SeenBlocked") && Preferences::HasKey("SeenVanishing"));
}

// --- refused taps ----------------------------------------------------------------

class RefusedTap : public FirstLevel {
protected:
    void SetUp() override {
        FirstLevel::SetUp();
        Preferences::SetInt("Tutorial", 1);
    }
    bool CaptionShown() { return Ui().refusalCaptionBack && Ui().refusalCaptionBack->GetGameObject().ActiveInHierarchy(); }
};

TEST_F(RefusedTap, TheTargetShakesInPlaceAndTheCaptionSaysWhyThenFades) {
    struct Case {
        std::string selected, tapped;
        const char* caption;
    };
    const Case cases[] = {
        {"RY", "R", "Colours must match"},
        {"R", "BRR", "That one is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // D keeps a move open, so no retry panel comes up over the caption.
        Start({LevelJson({{"A", -1.1f, 0, c.selected}, {"B", 1.1f, 0, c.tapped}, {"C", 3.3f, 0, "G"}, {"D", 5.5f, 0, ""}})});
        const Vector3 rest = C("B").GetTransform().LocalPosition();
        Tap("A");
        Sounds();
        Tap("B");
        EXPECT_EQ(Sounds(), std::vector<int>{4}) << "the refusal sounds as before";
        ASSERT_TRUE(CaptionShown());
        EXPECT_EQ(Ui().refusalCaption->GetText(), c.caption);
        EXPECT_TRUE(C("B").IsTappable()) << "shaking blocks nothing";
        Frames(2);
        EXPECT_NE(C("B").GetTransform().LocalPosition().x, rest.x) << "it shakes";

        // A second refusal in mid-shake must not make a swing point the new rest.
        Tap("C");
        Tap("B");
        Wait(0.5f);
        EXPECT_EQ(C("B").GetTransform().LocalPosition(), rest) << "back exactly where it stood";
        EXPECT_TRUE(CaptionShown()) << "still readable for a moment";
        Wait(UIM::kCaptionHoldSeconds + UIM::kCaptionFadeSeconds);
        EXPECT_FALSE(CaptionShown()) << "faded away";
        session_.Stop();
    }
}

TEST_F(RefusedTap, PuttingAFullSelectionBackNeedsNoExplaining) {
    Start({LevelJson({{"A", -1.1f, 0, "RYB"}, {"B", 1.1f, 0, "R"}})});
    Tap("A");
    Tap("A");
    EXPECT_FALSE(Gm().selected);
    EXPECT_FALSE(CaptionShown());
}
