/*
 * Drives an animator through playing, cross-fading and changing controllers, and checks the
 * reported state and normalized time, where 1 is one full run of the state. The fixture supplies
 * one controller with three states of different length and speed. Some tests step whole engine
 * frames, which follow the time scale, and others call Advance with an exact number of seconds.
 */
#include "Platform/Components/Animator.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto controller = std::make_shared<AnimatorController>("hero");
        // Idle is added first, which makes it the state entered when nothing was played. The order
        // of these calls therefore matters.
        controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 2.0f, true));
        controller->AddState("Jump", std::make_shared<AnimationClip>("Jump", 0.5f));
        // At speed 2 this 1 s clip lasts 0.5 s, and that is the length the state reports.
        controller->AddState("Run", std::make_shared<AnimationClip>("Run", 1.0f, true), 2.0f);
        animator = &GameObject::Create("hero").AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
    }
    Animator* animator = nullptr; // owned by the scene
};

} // namespace

TEST_F(AnimatorTest, EntersTheFirstStateOnItsOwnAndAdvancesOnScaledTime) {
    EXPECT_FALSE(animator->HasCurrentState());
    Time::SetTimeScale(0.5f);
    // Four frames of 0.25 s are 1 s of real time, halved by the time scale. Idle lasts 2 s, so 0.5
    // / 2 gives 0.25.
    Frames(4, 0.25f); // 0.5 s of game time
    ASSERT_TRUE(animator->HasCurrentState());
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, PlayByNameOrHashJumpsAndUnknownStatesChangeNothing) {
    EXPECT_TRUE(animator->Play("Run"));
    animator->Advance(0.25f);
    // The state's speed of 2 runs half a 1 s clip in 0.25 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.5f);

    // The second argument is a normalized start, so Jump begins halfway through.
    EXPECT_TRUE(animator->Play(Animator::StringToHash("Jump"), 0.5f));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);

    // An unknown name or hash returns false and leaves Jump playing.
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_FALSE(animator->CrossFade(12345, 0.1f));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
}

TEST_F(AnimatorTest, CrossFadeLastsAFractionOfTheTargetStateAndThenSwitches) {
    animator->Play("Idle");
    ASSERT_TRUE(animator->CrossFade("Jump", 0.5f)); // half of Jump's 0.5 s
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Jump"));
    // The fade lasts 0.5 * 0.5 = 0.25 s, so 0.125 s is half of it and the second step ends it.
    // Jump has then run 0.25 s of its 0.5 s.
    animator->Advance(0.125f);
    EXPECT_FLOAT_EQ(animator->TransitionProgress(), 0.5f);
    animator->Advance(0.125f);
    EXPECT_FALSE(animator->IsInTransition());
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Jump"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f); // the target ran from its start during the fade
}

TEST_F(AnimatorTest, CrossFadeWithoutAStateOrWithZeroTimeJumps) {
    // No state has been entered yet, so there is nothing to fade from and Run starts at once.
    ASSERT_TRUE(animator->CrossFade("Run", 0.1f));
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    ASSERT_TRUE(animator->CrossFade("Jump", 0.0f));
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
}

TEST_F(AnimatorTest, AnimatorWithoutControllerPlaysNothing) {
    animator->runtimeAnimatorController = nullptr;
    EXPECT_FALSE(animator->Play("Idle"));
    // Frames would normally enter the first state, so this shows that they do not without a
    // controller.
    Frames(2);
    EXPECT_FALSE(animator->HasCurrentState());
}

TEST_F(AnimatorTest, ANewControllerStartsFromItsOwnFirstState) {
    animator->Play("Jump");
    auto other = std::make_shared<AnimatorController>("other");
    other->AddState("Wave", std::make_shared<AnimationClip>("Wave", 1.0f));
    animator->runtimeAnimatorController = other;
    // The new controller is picked up on the next advance, which drops Jump and enters Wave
    // without a call to Play.
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Wave"));
}
