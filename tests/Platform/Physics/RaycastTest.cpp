/*
 * Checks how a camera maps between world and screen points, which collider a ray picks, and how a
 * renderer separates its own material from a shared one. The tests build real engine objects and
 * query them directly, without stepping a frame. EngineTest resets the engine before and after, so
 * a collider left by one test cannot stop a ray in another. Expected distances follow from
 * collider sizes and positions worked out by hand.
 */
#include "../Scene/EngineFixture.h"

#include "Platform/Components/Camera.h"
#include "Platform/Input/Screen.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Render/Renderer.h"

using namespace Platform;

namespace {
// The collider keeps its default size, so the ray tests below rely on that being one unit along z,
// half of it on either side of the given position.
GameObject& Box(const char* name, Vector3 at) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetPosition(at);
    go.AddComponent<BoxCollider>();
    return go;
}
} // namespace

TEST_F(EngineTest, CameraProjectsAndCastsThroughScreenPoints) {
    GameObject& camObject = GameObject::Create("camera");
    camObject.GetTransform().SetPosition({0, 10, -10});
    // Ten up and ten back with a 45 degree pitch puts the world origin on the camera's view axis.
    camObject.GetTransform().SetRotation(Quaternion::Euler(45, 0, 0));
    Camera& cam = camObject.AddComponent<Camera>();

    const Vector3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, 0.5f, 1}};
    for (Vector3 p : points) {
        Vector3 s = cam.WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        Ray r = cam.ScreenPointToRay(s);
        // The dot product is the distance along the ray to the spot nearest p, which holds only
        // for a unit-length direction. If projecting and casting are inverses, that spot is p
        // itself.
        Vector3 closest = r.GetPoint(Vector3::Dot(p - r.origin, r.direction));
        EXPECT_LT(Vector3::Distance(closest, p), 1e-3f);
    }
    // The centre of the screen looks straight along the camera's forward axis.
    Ray centre = cam.ScreenPointToRay({540, 960, 0});
    // Pixel (540, 960) is the centre only on a 1080 x 1920 screen, so this check depends on that
    // size being in force.
    EXPECT_LT(Vector3::Distance(centre.direction, camObject.GetTransform().Forward()), 1e-4f);
    // Higher on screen means farther up in the world for this camera.
    EXPECT_GT(cam.WorldToScreenPoint({0, 0, 5}).y, cam.WorldToScreenPoint({0, 0, 0}).y);
    EXPECT_TRUE(Camera::Main() == Ref<Camera>(cam));
}

TEST_F(EngineTest, RaycastTakesNearestEnabledColliderOnActiveObjectsOutsideIgnoredLayer) {
    Ray ray({0, 0, -10}, {0, 0, 1});
    GameObject& near = Box("near", {0, 0, 0});
    GameObject& far = Box("far", {0, 0, 5});
    GameObject& sphere = GameObject::Create("sphere");
    sphere.GetTransform().SetPosition({0, 0, 10});
    sphere.AddComponent<SphereCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->Name(), "near");
    // The ray starts at z = -10 and the near face of the box stands at z = -0.5, which leaves 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    // From here on each step rules out the current nearest object in a different way: disabled
    // collider, ignored layer, inactive object. The steps build on one another, so their order
    // fixes which name is expected next.
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->Name(), "far");

    far.SetLayer(GameObject::IgnoreRaycastLayer);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->Name(), "sphere");
    // The sphere's front is at 10 - 0.5 = 9.5, and 9.5 + 10 = 19.5.
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);

    sphere.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    EXPECT_FALSE(Physics::Raycast(Ray({5, 5, -10}, {0, 0, 1}), hit));
}

TEST_F(EngineTest, ScaledAndRotatedBoxIsHitWhereItStands) {
    GameObject& go = Box("tall", {3, 0, 0});
    // Size times scale gives a 2 x 4 x 2 box whose top is at y = 2, hence the hit at 1.9 and the
    // miss at 2.1.
    go.GetComponent<BoxCollider>()->size = {1, 4, 1};
    go.GetTransform().SetLocalScale({2, 1, 2});
    // Unrotated, the box would reach only 1 to each side in x, so the hit at an offset of 1.4 also
    // proves that the rotation is applied.
    go.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray({3, 1.9f, -10}, {0, 0, 1}), hit));
    EXPECT_FALSE(Physics::Raycast(Ray({3, 2.1f, -10}, {0, 0, 1}), hit));
    // Half-diagonal of the rotated 2 x 2 footprint is sqrt(2).
    EXPECT_TRUE(Physics::Raycast(Ray({3 + 1.4f, 0, -10}, {0, 0, 1}), hit));
    EXPECT_FALSE(Physics::Raycast(Ray({3 + 1.5f, 0, -10}, {0, 0, 1}), hit));
}

TEST_F(EngineTest, RendererCopiesItsMaterialOnFirstAccessOnly) {
    auto shared = std::make_shared<Material>("base");
    shared->SetColor("_Color", Color::White());
    MeshRenderer& a = GameObject::Create("a").AddComponent<MeshRenderer>();
    MeshRenderer& b = GameObject::Create("b").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // The first GetMaterial gives this renderer its own copy, so the green must not reach the
    // shared material or the other renderer.
    a.GetMaterial()->SetColor(Color(0, 0.5f, 0, 1));
    // Later calls must return that same copy, or colours set through it would be lost.
    EXPECT_TRUE(a.GetMaterial() == a.GetMaterial());
    EXPECT_TRUE(a.GetMaterial()->GetColor() == Color(0, 0.5f, 0, 1));
    EXPECT_TRUE(b.SharedMaterial()->GetColor() == Color::White());
    EXPECT_TRUE(shared->GetColor() == Color::White());
    EXPECT_EQ(Shader::PropertyToID("_BaseColor"), Shader::PropertyToID("_BaseColor"));
    EXPECT_NE(Shader::PropertyToID("_BaseColor"), Material::ColorId());
}
