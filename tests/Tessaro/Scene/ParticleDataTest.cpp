/*
 * Checks playing particle effects from a record of an effect and a lifetime, and the helper calls
 * that play or stop a system. The fixture builds a template with a child system and turns
 * playOnAwake off on both, so a system that plays was started by the call under test. Tests then
 * copy the template through the record, or instantiate it by hand and drive that copy.
 */
#include "Tessaro/Scene/ParticleData.h"
#include "Tessaro/Scene/ParticleSystemExtensions.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::ParticleData;
using Tessaro::ParticleSystemExtensions;

namespace {

class ParticleHelpers : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& templ = GameObject::CreateTemplate("spark");
        // The offset shows which copies keep the template's own placement: under a holder at (10,
        // 0, 0), the copy made without a position ends at (10, 1, 0).
        templ.GetTransform().SetLocalPosition({0, 1, 0});
        ParticleSystem& system = templ.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        GameObject& child = GameObject::CreateTemplate("trail");
        child.GetTransform().SetParent(&templ.GetTransform(), false);
        child.AddComponent<ParticleSystem>().playOnAwake = false;
        data.effect = system;
        data.lifeTime = 1.0f;
    }
    ParticleData data;
};

} // namespace

TEST_F(ParticleHelpers, CreateAndPlayPlacesAPlayingCopyThatIsDestroyedAfterItsLifetime) {
    GameObject& holder = GameObject::Create("holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    Ref<Transform> parent = holder.GetTransform();

    Ref<ParticleSystem> placed = data.CreateAndPlay({1, 2, 3}, Quaternion::Identity(), parent);
    Ref<ParticleSystem> local = data.CreateAndPlay(parent);
    Ref<ParticleSystem> root = data.CreateAndPlay();
    for (const Ref<ParticleSystem>& copy : {placed, local, root}) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy == data.effect);
        EXPECT_TRUE(copy->IsPlaying());
        // Its children play too.
        EXPECT_TRUE(copy->GetTransform().GetChild(0).GetGameObject().GetComponent<ParticleSystem>()->IsPlaying());
    }
    // The given position is in world space: with the holder at x 10, the copy still stands at x 1,
    // not 11.
    EXPECT_LT(Vector3::Distance(placed->GetTransform().Position(), {1, 2, 3}), 1e-5f);
    EXPECT_EQ(placed->GetTransform().Parent(), parent);
    EXPECT_LT(Vector3::Distance(local->GetTransform().Position(), {10, 1, 0}), 1e-5f);
    EXPECT_FALSE(root->GetTransform().Parent());
    EXPECT_FALSE(data.effect->IsPlaying());

    // Three frames of 0.25 reach 0.75 of the 1.0 lifetime, so the copies remain. The fourth
    // reaches 1.0, and the references turn false.
    Frames(3, 0.25f);
    EXPECT_TRUE(placed && local && root);
    Frames(1, 0.25f);
    EXPECT_FALSE(placed || local || root);
}

TEST_F(ParticleHelpers, MissingEffectLogsAndGivesNothing) {
    ParticleData empty;
    LogCapture log;
    empty.Play();
    EXPECT_FALSE(empty.CreateAndPlay({0, 0, 0}, Quaternion::Identity()));
    EXPECT_FALSE(empty.CreateAndPlay());
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>(3, "Particle effect has not been assigned"));
}

TEST_F(ParticleHelpers, PlayAndSafeFormsReachChildrenAndIgnoreAGoneSystem) {
    GameObject& copy = Engine::Instantiate(data.effect->GetGameObject());
    ParticleData onCopy{copy.GetComponent<ParticleSystem>(), 1.0f};
    Ref<ParticleSystem> child = copy.GetTransform().GetChild(0).GetGameObject().GetComponent<ParticleSystem>();
    onCopy.Play();
    EXPECT_TRUE(onCopy.effect->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());

    Frames(1, 0.25f);
    // With children excluded, only the parent stops emitting. The default call below reaches the
    // child as well and leaves no particles.
    ParticleSystemExtensions::SafeStop(onCopy.effect, false, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(onCopy.effect->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
    ParticleSystemExtensions::SafeStop(onCopy.effect);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(onCopy.effect->ParticleCount(), 0);
    ParticleSystemExtensions::SafePlay(onCopy.effect, false);
    EXPECT_TRUE(onCopy.effect->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());

    // The reference in onCopy outlives its object, so both safe calls now receive a dead one and
    // must return quietly.
    Engine::Destroy(copy);
    EXPECT_NO_THROW(ParticleSystemExtensions::SafePlay(onCopy.effect));
    EXPECT_NO_THROW(ParticleSystemExtensions::SafeStop(onCopy.effect));
}
