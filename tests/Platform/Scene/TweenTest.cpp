/*
 * Checks tweens by frame count: a test starts one on a transform, runs Frames() at 60 fps, then
 * reads the transform and what the callbacks left behind. Linear easing is set where a value
 * partway is compared, since only then does half the time mean half the distance. Stopping,
 * delays, destroyed targets, full turns, counters and world-space moves are covered, and the ease
 * curves are tested on their own without an engine.
 */
#include "EngineFixture.h"

#include "Platform/Core/Time.h"
#include "Platform/Tween/Tween.h"

using namespace Platform;

TEST_F(EngineTest, TweenReachesTargetAndCallsBackOnce) {
    GameObject& go = GameObject::Create("t");
    int calls = 0;
    Tweens::LocalMoveY(go.GetTransform(), 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    // 15 frames are 0.25 s, half of the duration, so y is halfway from 0 to 2.
    Frames(15);
    EXPECT_NEAR(go.GetTransform().LocalPosition().y, 1.0f, 1e-4f);
    // 35 frames in all, 5 past the end. The surplus would expose a second callback, and the exact
    // comparison requires the target itself rather than a value near it.
    Frames(20);
    EXPECT_EQ(go.GetTransform().LocalPosition().y, 2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(EngineTest, StoppedTweenNeitherCompletesNorCallsBack) {
    GameObject& go = GameObject::Create("t");
    bool called = false;
    TweenHandle h = Tweens::LocalMoveX(go.GetTransform(), 10.0f, 1.0f).OnComplete([&] { called = true; });
    Frames(30);
    float mid = go.GetTransform().LocalPosition().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_EQ(Tweens::Kill(go.GetTransform()), 1);
    Frames(60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(h.IsActive());
    // A killed tween leaves the value where it was; it neither jumps to 10 nor returns to 0.
    EXPECT_EQ(go.GetTransform().LocalPosition().x, mid);
}

TEST_F(EngineTest, DelayedTweenTakesItsStartValueWhenItStarts) {
    GameObject& go = GameObject::Create("t");
    Tweens::LocalMoveX(go.GetTransform(), 1.0f, 0.1f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(6);
    go.GetTransform().SetLocalPosition({0.5f, 0, 0}); // moved by someone else during the delay
    // 6 + 23 = 29 frames are about 0.483 s, just inside the 0.5 s delay, so the position set by
    // hand must still stand. Two more frames pass the delay, and the move then runs from 0.5
    // rather than from the 0 seen when the tween was created.
    Frames(23);
    EXPECT_EQ(go.GetTransform().LocalPosition().x, 0.5f);
    Frames(2);
    EXPECT_GT(go.GetTransform().LocalPosition().x, 0.5f);
    Frames(10);
    EXPECT_EQ(go.GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(EngineTest, TweenOfADestroyedTargetIsDroppedSilently) {
    GameObject& go = GameObject::Create("t");
    bool called = false;
    Tweens::Scale(go.GetTransform(), 0.0f, 0.2f).OnComplete([&] { called = true; });
    Engine::Destroy(go);
    Frames(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(EngineTest, RotationBeyond360MakesAFullTurn) {
    GameObject& go = GameObject::Create("t");
    Tweens::LocalRotate(go.GetTransform(), {0, 360, 0}, 0.4f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // 12 frames are 0.2 of 0.4 s, so half of the 360 degrees. At the end the full turn is the
    // identity rotation again, which is why the halfway check is needed to show that it turned.
    Frames(12);
    EXPECT_NEAR(go.GetTransform().LocalEulerAngles().y, 180.0f, 0.5f);
    Frames(20);
    EXPECT_TRUE(go.GetTransform().LocalRotation() == Quaternion::Identity());

    // The shortest-way mode does not turn at all for the same target.
    GameObject& fast = GameObject::Create("f");
    Tweens::LocalRotate(fast.GetTransform(), {0, 360, 0}, 0.4f);
    Frames(12);
    EXPECT_TRUE(fast.GetTransform().LocalRotation() == Quaternion::Identity());
}

TEST_F(EngineTest, CounterReportsEveryUpdateEndingOnTheTarget) {
    std::vector<int> seen;
    Tweens::Counter(10, 26, 0.75f, [&](int v) { seen.push_back(v); });
    Frames(60);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 26);
    // Sorted values with a front of at least 10 and a back of 26 keep every reported value within
    // 10 to 26.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 10);
}

TEST_F(EngineTest, WorldYTweenIgnoresParentOffset) {
    GameObject& parent = GameObject::Create("p");
    parent.GetTransform().SetPosition({0, 3, 0});
    GameObject& child = GameObject::Create("c");
    // The child keeps its local position of 0 and so starts at world height 3. World 7 under that
    // parent is local 4.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    Tweens::MoveY(child.GetTransform(), 7.0f, 0.1f);
    Frames(10);
    EXPECT_EQ(child.GetTransform().Position().y, 7.0f);
    EXPECT_EQ(child.GetTransform().LocalPosition().y, 4.0f);
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndBackOvershoots) {
    // Walks the enum as consecutive numbers from 0 to OutBounce; an ease added after OutBounce is
    // not covered until this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << EaseName(ease);
        Ease parsed;
        ASSERT_TRUE(ParseEase(EaseName(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    // 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(EngineTest, TweenStartedRightAfterAKillRunsAtItsOwnSpeed) {
    GameObject& go = GameObject::Create("t");
    Tweens::LocalMoveX(go.GetTransform(), 10.0f, 1.0f);
    Frames(5);
    Tweens::Kill(go.GetTransform());
    Tweens::LocalMoveX(go.GetTransform(), 1.0f, 0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    // Wherever the killed tween left x is the new start. 15 frames are half of 0.5 s, so x must be
    // midway between that start and 1; anything left over from the killed tween's time or duration
    // would shift it.
    float start = go.GetTransform().LocalPosition().x;
    Frames(15);
    EXPECT_NEAR(go.GetTransform().LocalPosition().x, start + (1.0f - start) * 0.5f, 1e-3f);
}
