/*
 * Checks how a singleton component is found or created, and how transform helpers show, hide and
 * move objects. The singleton tests load small registered scenes, since the lookup must work in
 * the middle of a load and after a reload. The transform tests build objects directly and pass
 * them as objects, transforms or references.
 */
#include "Tessaro/Scene/MonoSingleton.h"
#include "Tessaro/Scene/TransformExtensions.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::TransformExtensions;

namespace {

struct Manager : Tessaro::MonoSingleton<Manager> {
    bool awoken = false;
    bool started = false;
    void Awake() override { awoken = true; }
    void Start() override { started = true; }
};
struct Hud : Tessaro::MonoSingleton<Hud> {};

// Reads the singleton from its own Awake, like a level's containers do while the
// manager that creates them is still being set up.
Manager* g_seenFromAwake = nullptr;
// Starts true, so only EarlyReader finding a manager that has not awoken can make it false.
bool g_managerWasAwake = true;
struct EarlyReader : ComponentOf<EarlyReader> {
    void Awake() override {
        g_seenFromAwake = &Manager::Instance();
        g_managerWasAwake = g_seenFromAwake->awoken;
    }
};

class SceneFoundation : public ::testing::Test {
protected:
    // Engine state is shared by the whole program, so it is reset on both sides of each test to
    // keep scenes and objects from carrying over.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

} // namespace

TEST_F(SceneFoundation, SingletonFoundInsideAnotherObjectsAwakeBeforeItsOwnHooks) {
    Engine::RegisterScene("main", [] {
        // The reader must come first: its Awake then asks for the manager before the manager's own
        // Awake has run.
        GameObject::Create("reader").AddComponent<EarlyReader>();
        GameObject::Create("manager").AddComponent<Manager>();
    });
    Engine::LoadScene("main");
    ASSERT_NE(g_seenFromAwake, nullptr);
    EXPECT_FALSE(g_managerWasAwake);
    EXPECT_EQ(g_seenFromAwake->Name(), "manager");
    EXPECT_EQ(&Manager::Instance(), g_seenFromAwake);
}

TEST_F(SceneFoundation, SingletonFollowsReloadsAndCreatesFallbackNamedT) {
    Engine::RegisterScene("main", [] { GameObject::Create("manager").AddComponent<Manager>(); });
    Engine::LoadScene("main");
    // The reference turns false once the second load destroys the first manager, so a singleton
    // that kept its old object would be caught.
    Ref<Manager> first = Manager::Instance();
    Engine::LoadScene("main");
    EXPECT_FALSE(first);
    Manager& second = Manager::Instance();
    EXPECT_FALSE(Ref<Manager>(second) == first);

    // None in the scene: one object "T" is made, and the same one returned after.
    Hud& hud = Hud::Instance();
    EXPECT_EQ(hud.Name(), "T");
    EXPECT_EQ(&Hud::Instance(), &hud);
    EXPECT_EQ(&Manager::Instance(), &second);
}

TEST_F(SceneFoundation, SafeShowHideIgnoreDestroyedSubjectsWhileShowHideFail) {
    GameObject& go = GameObject::Create("panel");
    Ref<GameObject> ref = go;
    Ref<Transform> tr = go.GetTransform();
    TransformExtensions::Hide(ref);
    EXPECT_FALSE(go.ActiveSelf());
    TransformExtensions::SafeShow(tr);
    EXPECT_TRUE(go.ActiveSelf());
    Engine::Destroy(go);
    EXPECT_NO_THROW(TransformExtensions::SafeShow(ref));
    EXPECT_NO_THROW(TransformExtensions::SafeHide(tr));
    // The plain forms throw on the same dead references that the safe forms ignored just above.
    EXPECT_THROW(TransformExtensions::Show(ref), MissingReferenceError);
    EXPECT_THROW(TransformExtensions::Hide(tr), MissingReferenceError);
}

TEST_F(SceneFoundation, PerAxisSettersKeepAbsentAxes) {
    GameObject& go = GameObject::Create("go");
    go.GetTransform().SetPosition({1, 2, 3});
    go.GetTransform().SetLocalScale({2, 3, 4});
    // An empty axis and one left out both keep their value: (1, 2, 3) with only y given as 9
    // becomes (1, 9, 3).
    TransformExtensions::SetPosition(go, std::nullopt, 9.0f);
    EXPECT_EQ(go.GetTransform().Position(), Vector3(1, 9, 3));
    TransformExtensions::SetScale(go.GetTransform(), std::nullopt);
    EXPECT_EQ(go.GetTransform().LocalScale(), Vector3(2, 3, 4));
    TransformExtensions::SetLocalPosition(go.GetTransform(), std::nullopt, std::nullopt, -1.0f);
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(1, 9, -1));

    GameObject& parent = GameObject::Create("parent");
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    // A quarter turn about y carries forward onto right, which checks the rotation without
    // comparing angles.
    TransformExtensions::SetLocalRotation(go, 0.0f, 90.0f, 0.0f);
    EXPECT_LT(Vector3::Distance(go.GetTransform().Forward(), Vector3::Right()), 1e-5f);
    // Only z is given, so the 90 about y has to survive being read back as angles and set again,
    // hence the tolerance.
    TransformExtensions::SetLocalEulerAngles(go, std::nullopt, std::nullopt, 30.0f);
    EXPECT_NEAR(go.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(go.GetTransform().LocalEulerAngles().z, 30.0f, 1e-3f);
}
