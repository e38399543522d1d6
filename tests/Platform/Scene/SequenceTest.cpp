/*
 * Drives coroutine sequences on a Host component and checks how they advance, wait and stop. The
 * Host's bodies append numbers to steps; a test starts one, moves time on with Frames(), and reads
 * steps to see how far the body got. The returned handle tells whether that run is still going,
 * and RunningCount() shows whether anything is left once a host is gone.
 */
#include "EngineFixture.h"

#include "Platform/Core/Time.h"
#include "Platform/Sequence/Sequence.h"

#include <vector>

using namespace Platform;

namespace {

struct Host : ComponentOf<Host> {
    std::vector<int> steps;

    Sequence Counting(float wait) {
        // One mark before, between and after the two waits, so steps shows which wait has passed.
        // The whole body takes twice the given wait.
        steps.push_back(1);
        co_await WaitForSeconds(wait);
        steps.push_back(2);
        co_await WaitForSeconds(wait);
        steps.push_back(3);
    }
    Sequence WaitsForTween() {
        co_await Tweens::Scale(GetTransform(), 2.0f, 0.1f);
        // The cast truncates, so 2 is recorded only if the tween had fully reached its target: a
        // scale of 1.99 would give 1.
        steps.push_back(int(GetTransform().LocalScale().x));
    }
    Sequence WaitsForOther() {
        co_await StartSequence(Counting(0.05f));
        steps.push_back(9);
    }
    Sequence DestroysItsHost() {
        steps.push_back(1);
        // The host goes away while its own body is still running; control leaves the body at the
        // wait below and does not come back.
        Engine::Destroy(GetGameObject());
        co_await WaitForSeconds(0.0f);
        steps.push_back(2); // never reached
    }
};

} // namespace

TEST_F(EngineTest, FirstStepRunsInsideStartAndWaitsUseScaledTime) {
    Host& h = GameObject::Create("h").AddComponent<Host>();
    SequenceHandle s = h.StartSequence(h.Counting(0.1f));
    EXPECT_EQ(h.steps, std::vector<int>{1});
    EXPECT_TRUE(s.IsRunning());
    Frames(6); // 0.1 s at 60 fps
    EXPECT_EQ(h.steps, (std::vector<int>{1, 2}));
    Frames(6);
    EXPECT_EQ(h.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(s.IsRunning());
}

TEST_F(EngineTest, ZeroWaitResumesOnALaterFrameNeverInTheSameCall) {
    Host& h = GameObject::Create("h").AddComponent<Host>();
    h.StartSequence(h.Counting(0.0f));
    EXPECT_EQ(h.steps, std::vector<int>{1});
    Frames(1);
    EXPECT_EQ(h.steps, (std::vector<int>{1, 2}));
}

TEST_F(EngineTest, SequenceEndsSilentlyWithItsHost) {
    GameObject& go = GameObject::Create("h");
    Host& h = go.AddComponent<Host>();
    SequenceHandle s = h.StartSequence(h.Counting(0.1f));
    Engine::Destroy(go);
    Frames(20);
    EXPECT_FALSE(s.IsRunning());
    EXPECT_EQ(Sequences::RunningCount(), 0u);

    Host& self = GameObject::Create("self").AddComponent<Host>();
    Ref<Host> ref = self;
    self.StartSequence(self.DestroysItsHost());
    // The first step runs inside StartSequence, so the host is already gone here. The Ref can
    // still be asked, whereas self must not be used any more.
    EXPECT_FALSE(ref);
    Frames(3);
    EXPECT_EQ(Sequences::RunningCount(), 0u);
}

TEST_F(EngineTest, SequenceEndsWhenItsObjectIsDeactivated) {
    GameObject& go = GameObject::Create("h");
    Host& h = go.AddComponent<Host>();
    SequenceHandle s = h.StartSequence(h.Counting(0.05f));
    go.SetActive(false);
    Frames(10);
    // Activating the object again does not revive the run: the ten frames after it exceed both
    // 0.05 s waits, yet steps stays at 1.
    go.SetActive(true);
    Frames(10);
    EXPECT_EQ(h.steps, std::vector<int>{1});
    EXPECT_FALSE(s.IsRunning());
    // Nothing starts on an inactive host.
    go.SetActive(false);
    EXPECT_FALSE(h.StartSequence(h.Counting(0.05f)).IsRunning());
}

TEST_F(EngineTest, WaitsForTweensAndOtherSequences) {
    Host& h = GameObject::Create("h").AddComponent<Host>();
    h.StartSequence(h.WaitsForTween());
    // The tween takes 0.1 s, or 6 frames; the other two leave room for the body to resume.
    Frames(8);
    EXPECT_EQ(h.steps, std::vector<int>{2});

    h.steps.clear();
    SequenceHandle outer = h.StartSequence(h.WaitsForOther());
    Frames(10);
    EXPECT_EQ(h.steps, (std::vector<int>{1, 2, 3, 9}));
    EXPECT_FALSE(outer.IsRunning());
}

TEST_F(EngineTest, ScaledWaitHoldsAtTimeScaleZeroWhileUnscaledTweenRuns) {
    GameObject& go = GameObject::Create("h");
    Host& h = go.AddComponent<Host>();
    Time::SetTimeScale(0.0f);
    h.StartSequence(h.Counting(0.1f));
    bool done = false;
    // SetUpdate(true) puts the tween on unscaled time, so it finishes although the time scale is
    // 0.
    Tweens::Scale(go.GetTransform(), 3.0f, 0.25f).SetUpdate(true).OnComplete([&] { done = true; });
    Frames(120);
    EXPECT_TRUE(done);
    EXPECT_EQ(go.GetTransform().LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(h.steps, std::vector<int>{1});
}
