/*
 * Checks helpers that play animation states and report clip lengths, on an animator with two
 * states, Idle (2 s) and Jump (0.8 s). Each test starts in Idle, so a move to Jump can only come
 * from the call being tested. The tests cover animators that have been destroyed, clips that are
 * not found, lookup by name and by id, and a sequence that waits for the length of a clip.
 */
#include "Tessaro/Scene/AnimatorExtensions.h"

#include "Platform/Scene/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::AnimationPlayType;
using Tessaro::AnimatorExtensions;

namespace {

class AnimatorHelpers : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto controller = std::make_shared<AnimatorController>();
        idle = std::make_shared<AnimationClip>("Idle", 2.0f, true);
        jump = std::make_shared<AnimationClip>("Jump", 0.8f);
        controller->AddState("Idle", idle);
        controller->AddState("Jump", jump);
        animator = &GameObject::Create("hero").AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        animator->Play("Idle");
    }
    bool Playing(const char* name) const { return animator->GetCurrentAnimatorStateInfo().IsName(name); }

    std::shared_ptr<AnimationClip> idle, jump;
    Animator* animator = nullptr; // owned by the scene
};

} // namespace

TEST_F(AnimatorHelpers, SafeFormsPlayOnALiveAnimatorAndIgnoreAGoneOne) {
    // The handle notices when the animator is destroyed, which the raw pointer in the fixture
    // cannot, so the calls after the destruction go through it.
    Ref<Animator> ref = *animator;
    AnimatorExtensions::SafePlay(ref, "Jump");
    EXPECT_TRUE(Playing("Jump"));
    AnimatorExtensions::SafePlay(ref, Animator::StringToHash("Idle"));
    EXPECT_TRUE(Playing("Idle"));
    AnimatorExtensions::SafeCrossFade(ref, "Jump");
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Jump"));
    animator->Advance(0.07f); // the default fade: a tenth of Jump's 0.8 s
    EXPECT_TRUE(animator->IsInTransition());
    // The fade lasts 0.08 s: at 0.07 s it is still running, and at 0.09 s Jump has become the
    // current state.
    animator->Advance(0.02f);
    EXPECT_TRUE(Playing("Jump"));

    Engine::Destroy(animator->GetGameObject());
    EXPECT_NO_THROW(AnimatorExtensions::SafePlay(ref, "Idle"));
    EXPECT_NO_THROW(AnimatorExtensions::SafeCrossFade(ref, 7, 0.5f));
    // Unlike the safe forms, this one reports a destroyed animator by throwing.
    EXPECT_THROW(AnimatorExtensions::PlayAnimationByType(ref, "Idle", AnimationPlayType::Regular),
                 MissingReferenceError);
}

TEST_F(AnimatorHelpers, DurationStartsTheStateAsThePlayTypeSays) {
    struct Case {
        AnimationPlayType type;
        bool playingJump;
        bool fading;
    };
    for (const Case& c : {Case{AnimationPlayType::DurationOnly, false, false},
                          Case{AnimationPlayType::Regular, true, false},
                          Case{AnimationPlayType::CrossFade, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Returns to Idle first, because the row before may have started Jump or left a fade
        // running.
        animator->Play("Idle");
        EXPECT_FLOAT_EQ(AnimatorExtensions::Duration(*animator, "Jump", c.type), 0.8f);
        // During a cross-fade the current state is still Idle, so playingJump is false there and
        // only the transition shows that Jump was started.
        EXPECT_EQ(Playing("Jump"), c.playingJump);
        EXPECT_EQ(animator->IsInTransition(), c.fading);
    }
}

TEST_F(AnimatorHelpers, DurationOfAMissingClipIsZeroAndPlaysNothing) {
    EXPECT_EQ(AnimatorExtensions::Duration(*animator, "jump", AnimationPlayType::Regular), 0.0f); // case counts
    EXPECT_EQ(AnimatorExtensions::Duration(*animator, 424242, AnimationPlayType::Regular), 0.0f);
    EXPECT_FALSE(AnimatorExtensions::YieldDuration(*animator, "Fly").has_value());
    // Regular asks for playback, but a clip that is not found starts nothing, so the animator
    // stays in Idle.
    EXPECT_TRUE(Playing("Idle"));
    // With no controller there are no clips to search, and the length is zero again, not an error.
    animator->runtimeAnimatorController = nullptr;
    EXPECT_EQ(AnimatorExtensions::Duration(*animator, "Jump"), 0.0f);
}

TEST_F(AnimatorHelpers, ByIdTheClipIsFoundByInstanceIdAndThatIdIsPlayedAsState) {
    EXPECT_FLOAT_EQ(AnimatorExtensions::Duration(*animator, jump->GetInstanceID()), 0.8f);
    // The clip id names no state, so playing it changes nothing.
    EXPECT_FLOAT_EQ(AnimatorExtensions::Duration(*animator, jump->GetInstanceID(), AnimationPlayType::Regular), 0.8f);
    EXPECT_TRUE(Playing("Idle"));
    auto wait = AnimatorExtensions::YieldDuration(*animator, idle->GetInstanceID());
    ASSERT_TRUE(wait.has_value());
    EXPECT_FLOAT_EQ(wait->seconds, 2.0f);
}

namespace {
struct Jumper : ComponentOf<Jumper> {
    Ref<Animator> animator;
    bool done = false;
    void VisitReferences(ReferenceVisitor& v) override { v(animator); }
    Sequence JumpThenLand() {
        // The state starts playing before the sequence suspends. When there is no clip the
        // optional is empty, so the sequence skips the wait and finishes at once.
        if (auto wait = AnimatorExtensions::YieldDuration(animator, "Jump", AnimationPlayType::Regular)) co_await *wait;
        done = true;
    }
};
} // namespace

TEST_F(AnimatorHelpers, YieldDurationWaitsTheClipLengthInASequence) {
    Jumper& jumper = animator->GetGameObject().AddComponent<Jumper>();
    jumper.animator = *animator;
    jumper.StartSequence(jumper.JumpThenLand());
    // No frame has passed yet: starting the sequence already ran it up to its first wait.
    EXPECT_TRUE(Playing("Jump"));
    // Three frames make 0.75 s, short of Jump's 0.8 s; the fourth reaches 1.0 s and lets the
    // sequence finish.
    Frames(3, 0.25f);
    EXPECT_FALSE(jumper.done);
    Frames(1, 0.25f);
    EXPECT_TRUE(jumper.done);
}
