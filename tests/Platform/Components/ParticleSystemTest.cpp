/*
 * Steps an engine frame by frame and checks when a particle system emits, ages and drops its
 * particles, and when it counts as playing, emitting or alive. Most tests build a system through
 * one helper that leaves a single burst at time zero, call Play, Stop, Emit or Clear, advance with
 * Frames, then read the count and the flags. Frames of a quarter or half a second are exact in
 * binary, so clocks and ages meet their limits without rounding.
 */
#include "Platform/Components/ParticleSystem.h"
#include "Platform/Scene/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class ParticleTest : public EngineTest {
protected:
    // A system that emits only its bursts, so counts are exact.
    static ParticleSystem& Burst(GameObject& go, int count, float lifetime = 1.0f) {
        // Inactive while the component is added and set up, so the object wakes with playOnAwake
        // already false; that setting is on by default.
        go.SetActive(false);
        ParticleSystem& p = go.AddComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.loop = false;
        p.duration = 1.0f;
        p.rateOverTime = 0.0f;
        p.startLifetime = lifetime;
        p.bursts = {{0.0f, count}};
        go.SetActive(true);
        return p;
    }
};

} // namespace

TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenTheSystemStops) {
    GameObject& go = GameObject::Create("pop");
    ParticleSystem& p = Burst(go, 12, 0.5f);
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    EXPECT_TRUE(p.IsPlaying());
    Frames(1, 0.25f);
    EXPECT_EQ(p.ParticleCount(), 12);
    Frames(2, 0.25f); // emitted at age 0, they die half a second later
    EXPECT_EQ(p.ParticleCount(), 0);
    // The one-second emission is not over yet; after it the system stops.
    EXPECT_TRUE(p.IsPlaying());
    // The clock goes from 0.75 s to 1.25 s, past the one-second duration.
    Frames(2, 0.25f);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleTest, TheTwoStopBehaviours) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        int particlesAfterStop;
        bool playingAfterStop;
    };
    for (const Case& c : {Case{ParticleSystemStopBehavior::StopEmittingAndClear, 0, false},
                          Case{ParticleSystemStopBehavior::StopEmitting, 8, true}}) {
        SCOPED_TRACE(static_cast<int>(c.behavior));
        GameObject& go = GameObject::Create("fx");
        ParticleSystem& p = Burst(go, 8, 1.0f);
        // With looping on, the burst would come again at 1 s, inside the wait below that ends at
        // 1.25 s, so a final count of zero shows that Stop ended the emission.
        p.loop = true;
        p.Play();
        Frames(1, 0.25f);
        p.Stop(true, c.behavior);
        EXPECT_FALSE(p.IsEmitting());
        EXPECT_EQ(p.ParticleCount(), c.particlesAfterStop);
        EXPECT_EQ(p.IsPlaying(), c.playingAfterStop);
        // Stopped emission makes no new particles; live ones die out.
        Frames(4, 0.25f);
        // Four frames bring the particles to an age of exactly 1 s; reaching the lifetime is
        // enough to die.
        EXPECT_EQ(p.ParticleCount(), 0);
        EXPECT_FALSE(p.IsPlaying());
    }
}

TEST_F(ParticleTest, PlayAndStopReachActiveChildrenUnlessAskedNotTo) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child");
    GameObject& hidden = GameObject::Create("hidden");
    child.GetTransform().SetParent(&root.GetTransform());
    hidden.GetTransform().SetParent(&root.GetTransform());
    ParticleSystem& r = Burst(root, 1);
    ParticleSystem& c = Burst(child, 1);
    ParticleSystem& h = Burst(hidden, 1);
    // Must come after Burst, which ends by activating its object.
    hidden.SetActive(false);

    r.Play(false);
    EXPECT_TRUE(r.IsPlaying());
    EXPECT_FALSE(c.IsPlaying());
    // The root is already playing, yet Play still goes on to the children.
    r.Play();
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_FALSE(h.IsPlaying());
    r.Stop(false);
    EXPECT_FALSE(r.IsPlaying());
    EXPECT_TRUE(c.IsPlaying());
    r.Stop();
    EXPECT_FALSE(c.IsPlaying());
}

TEST_F(ParticleTest, LoopingEmissionRepeatsBurstsAndKeepsItsRate) {
    GameObject& go = GameObject::Create("fountain");
    // A lifetime of 100 s outlasts the test, so the count is the total emitted so far.
    ParticleSystem& p = Burst(go, 3, 100.0f);
    p.loop = true;
    p.rateOverTime = 4.0f;
    p.Play();
    Frames(6, 0.25f); // 1.5 s: the bursts at 0 and 1 s, and 6 from the rate
    EXPECT_EQ(p.ParticleCount(), 12);
    EXPECT_TRUE(p.IsEmitting());
    // Without the cap, 3.5 s would give 4 bursts of 3 and 14 from the rate, 26 in all.
    p.maxParticles = 15;
    Frames(8, 0.25f);
    EXPECT_EQ(p.ParticleCount(), 15);
}

TEST_F(ParticleTest, PlayOnAwakeStartsACopyAndParticlesLeaveFromTheSystemsPlace) {
    GameObject& templ = GameObject::CreateTemplate("fx");
    ParticleSystem& t = templ.AddComponent<ParticleSystem>();
    t.bursts = {{0.0f, 5}};
    t.rateOverTime = 0.0f;
    t.startSpeed = 2.0f;
    GameObject& copy = Engine::Instantiate(templ, Vector3{0, 10, 0}, Quaternion::Identity());
    ParticleSystem& p = *copy.GetComponent<ParticleSystem>();
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_FALSE(t.IsPlaying());
    Frames(1, 0.5f);
    ASSERT_EQ(p.ParticleCount(), 5);
    for (const Particle& particle : p.Particles()) {
        EXPECT_NEAR(Vector3::Distance(particle.position, {0, 10, 0}), 0.0f, 1e-5f); // emitted this frame
        EXPECT_NEAR(particle.velocity.Magnitude(), 2.0f, 1e-4f);
    }
    // Half a second at speed 2 is one unit of travel, whatever direction each particle took.
    Frames(1, 0.5f);
    for (const Particle& particle : p.Particles())
        EXPECT_NEAR(Vector3::Distance(particle.position, {0, 10, 0}), 1.0f, 1e-4f);
}

TEST_F(ParticleTest, EmitAndClearWorkWhetherPlayingOrNot) {
    GameObject& go = GameObject::Create("fx");
    ParticleSystem& p = Burst(go, 0);
    p.maxParticles = 4;
    // Emit stops at maxParticles: 10 asked for, 4 made.
    p.Emit(10);
    EXPECT_EQ(p.ParticleCount(), 4);
    EXPECT_TRUE(p.IsAlive());
    EXPECT_FALSE(p.IsPlaying());
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsAlive());
}
