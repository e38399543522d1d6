/*
 * Steps the engine at a fixed 60 frames a second and checks when scale pulses and delayed calls
 * take effect. Times are counted in frames, so 15 frames are a quarter of a second. The fixture
 * resets the engine before and after each test, and each test builds its own objects.
 */
#include "Extensions/ExtraExtensions.h"

#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tween.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {
struct Host : ComponentOf<Host> {};

class Pulse : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(1.0f / 60.0f);
    }
};
} // namespace

TEST_F(Pulse, PulsesEndAtScaleOneAndRunOnUnscaledTime) {
    struct Case { void (*pulse)(Transform&); float peak; int framesEach; };
    const Case cases[] = {
        {&ExtraExtensions::SizeUpAnimation, 1.2f, 15},
        {&ExtraExtensions::SizeUpTransform, 1.4f, 15},
        {&ExtraExtensions::SizeUpTransformAndRotate, 1.8f, 24},
    };
    for (const auto& c : cases) {
        GameObject& go = GameObject::Create("button");
        go.GetTransform().SetLocalScale({2, 2, 2});
        // A pulse driven by scaled time would stand still from here on and miss its peak.
        Time::SetTimeScale(0.0f);
        c.pulse(go.GetTransform());
        Frames(c.framesEach);
        EXPECT_NEAR(go.GetTransform().LocalScale().x, c.peak, 1e-4f);
        // One frame more than the second half needs, because the comparison after it is exact.
        Frames(c.framesEach + 1);
        EXPECT_EQ(go.GetTransform().LocalScale(), Vector3::One());
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(Pulse, RestartingAPulseDropsTheEarlierCompletion) {
    GameObject& go = GameObject::Create("button");
    ExtraExtensions::SizeUpAnimation(go.GetTransform());
    Frames(5);
    float partway = go.GetTransform().LocalScale().x;
    ExtraExtensions::SizeUpAnimation(go.GetTransform());
    Frames(1);
    EXPECT_GE(go.GetTransform().LocalScale().x, partway);
    // With the frame above this makes the full 15 of the second rise. The first pulse would have
    // finished its own rise after 10 of them, and its completion would have begun the fall too
    // early.
    Frames(14);
    // Peak of the second rise, not the first's fall.
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.2f, 1e-4f);
}

TEST_F(Pulse, DelayCallsOnceLaterAndNeverAtTimeScaleZeroOrAfterItsHostDies) {
    Host& host = GameObject::Create("host").AddComponent<Host>();
    int calls = 0;
    ExtraExtensions::Delay(host, [&] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);

    Time::SetTimeScale(0.0f);
    ExtraExtensions::Delay(host, [&] { ++calls; }, 0.1f);
    Frames(60);
    EXPECT_EQ(calls, 1);
    Time::SetTimeScale(1.0f);
    // 0.1 s is 6 frames at 60 a second; the seventh leaves room for rounding.
    Frames(7);
    EXPECT_EQ(calls, 2);

    ExtraExtensions::Delay(host, [&] { ++calls; }, 0.1f);
    Engine::Destroy(host.GetGameObject());
    Frames(20);
    EXPECT_EQ(calls, 2);
}
