/*
 * Checks the object tree: copying templates, changing parents, searching, and destroying objects
 * and components. Copies must point at their own parts wherever the original pointed inside
 * itself, and keep pointing outside where it did so. Marker holds references of several kinds and
 * can log its waking, while Other is an empty type to search for. Handles are compared before and
 * after destruction, since a Ref must notice that its target has gone.
 */
#include "EngineFixture.h"

#include <string>
#include <vector>

using namespace Platform;

namespace {

// Null unless a test is listening, so markers elsewhere wake silently. The listening test must
// clear it before its local vector goes out of scope.
std::vector<std::string>* g_awakeLog = nullptr;

struct Marker : ComponentOf<Marker> {
    int value = 0;
    Ref<Marker> other;
    Ref<GameObject> object;
    std::vector<Ref<Transform>> slots;
    // A copy can redirect only the references shown here, so a new Ref field in this type has to
    // be added as well.
    void VisitReferences(ReferenceVisitor& v) override {
        v(other);
        v(object);
        v(slots);
    }
    void Awake() override {
        if (g_awakeLog) g_awakeLog->push_back(Name());
    }
};

struct Other : ComponentOf<Other> {};

} // namespace

TEST_F(EngineTest, CopyRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject& outside = GameObject::Create("outside");
    Marker& outsideMarker = outside.AddComponent<Marker>();

    GameObject& root = GameObject::CreateTemplate("root");
    GameObject& child = GameObject::CreateTemplate("child");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    Marker& rootMarker = root.AddComponent<Marker>();
    Marker& childMarker = child.AddComponent<Marker>();
    rootMarker.other = &childMarker;
    rootMarker.object = &child;
    // One entry leads inside the copied tree and one outside, so the list must be treated entry by
    // entry and not as a whole.
    rootMarker.slots = {Ref<Transform>(child.GetTransform()), Ref<Transform>(outside.GetTransform())};
    childMarker.other = &outsideMarker;

    GameObject& copy = Engine::Instantiate(root);
    Ref<Marker> copyRoot = copy.GetComponent<Marker>();
    ASSERT_TRUE(copyRoot);
    GameObject& copyChild = copy.GetTransform().GetChild(0).GetGameObject();
    // The root's reference to its child must now lead to the copied child, not to the template's.
    EXPECT_TRUE(copyRoot->other == copyChild.GetComponent<Marker>());
    EXPECT_TRUE(copyRoot->object == Ref<GameObject>(copyChild));
    EXPECT_TRUE(copyRoot->slots[0] == Ref<Transform>(copyChild.GetTransform()));
    EXPECT_TRUE(copyRoot->slots[1] == Ref<Transform>(outside.GetTransform()));
    EXPECT_TRUE(copyChild.GetComponent<Marker>()->other == Ref<Marker>(outsideMarker));
    // The template itself is untouched.
    EXPECT_TRUE(rootMarker.other == Ref<Marker>(childMarker));
    // Copying a template yields an ordinary object, which searches and hooks treat like any other.
    EXPECT_FALSE(copy.IsTemplate());
}

TEST_F(EngineTest, CopyRunsAwakeDuringTheCopyInHierarchyOrder) {
    GameObject& root = GameObject::CreateTemplate("a");
    root.AddComponent<Marker>();
    for (const char* name : {"b", "c"}) {
        GameObject& child = GameObject::CreateTemplate(name);
        child.GetTransform().SetParent(&root.GetTransform(), false);
        child.AddComponent<Marker>();
        // Only b gets a child of its own. That tells the two possible orders apart: depth first
        // gives a, b, b1, c, while level by level would give a, b, c, b1.
        if (std::string(name) == "b") {
            GameObject& grandchild = GameObject::CreateTemplate("b1");
            grandchild.GetTransform().SetParent(&child.GetTransform(), false);
            grandchild.AddComponent<Marker>();
        }
    }
    std::vector<std::string> log;
    g_awakeLog = &log;
    // Templates never wake.
    EXPECT_TRUE(log.empty());
    Engine::Instantiate(root);
    // No frame has been stepped, so whatever is in the log was written inside Instantiate itself.
    g_awakeLog = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b1", "c"}));
}

TEST_F(EngineTest, CopyWithParentKeepsTemplateLocalPose) {
    GameObject& tmpl = GameObject::CreateTemplate("ball");
    tmpl.GetTransform().SetLocalPosition({0, 0.5f, 0});
    tmpl.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    GameObject& slot = GameObject::Create("slot");
    slot.GetTransform().SetPosition({3, 1, 2});
    // The template's local pose is applied under the new parent: the slot at (3, 1, 2) plus (0,
    // 0.5, 0) gives (3, 1.5, 2).
    GameObject& copy = Engine::Instantiate(tmpl, &slot.GetTransform());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(3, 1.5f, 2));
    EXPECT_EQ(copy.GetTransform().LocalScale(), Vector3(0.8f, 0.8f, 0.8f));

    // With an explicit pose the template's own offset of 0.5 in y is replaced, not added.
    GameObject& placed = Engine::Instantiate(tmpl, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(placed.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(placed.GetTransform().Rotation() == Quaternion::Euler(0, 90, 0));
}

TEST_F(EngineTest, ReparentWithAndWithoutKeepingWorldPose) {
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});

    GameObject& a = GameObject::Create("a");
    a.GetTransform().SetPosition({1, 2, 3});
    // Passing true keeps the world pose, so the local values have to change. Under a parent scaled
    // by 2 the local scale must become 0.5 for the world scale to stay 1.
    a.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_EQ(a.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(a.GetTransform().LossyScale(), Vector3(1, 1, 1));

    GameObject& b = GameObject::Create("b");
    b.GetTransform().SetPosition({1, 0, 0});
    // Passing false keeps the local numbers instead, so the object jumps in the world.
    b.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_EQ(b.GetTransform().LocalPosition(), Vector3(1, 0, 0));
    // Parent turned a quarter about y and scaled by 2: local +x lands at world -z * 2.
    EXPECT_EQ(b.GetTransform().Position(), Vector3(10, 0, -2));

    // Back to the root, keeping the world pose.
    b.GetTransform().SetParent(nullptr, true);
    EXPECT_EQ(b.GetTransform().Position(), Vector3(10, 0, -2));
    // The object moved back to the root must also have left the parent's list, leaving just the
    // other child.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1u);
    // The new parent is already a child of this transform, so accepting it would close a loop in
    // the tree.
    EXPECT_THROW(parent.GetTransform().SetParent(&a.GetTransform()), std::invalid_argument);
}

TEST_F(EngineTest, SearchesFindFirstActiveInHierarchyOrderAndSkipTemplates) {
    GameObject& tmpl = GameObject::CreateTemplate("template");
    tmpl.AddComponent<Other>();
    // The sole component of this type sits on a template, so the search must come back empty.
    EXPECT_FALSE(Engine::FindObjectOfType<Other>());

    GameObject& inactive = GameObject::Create("inactive");
    inactive.AddComponent<Other>();
    // This object comes first among the roots, so a search that ignored the active state would
    // return it in place of the deeper one.
    inactive.SetActive(false);
    GameObject& root = GameObject::Create("root");
    GameObject& deep = GameObject::Create("deep");
    deep.GetTransform().SetParent(&root.GetTransform());
    Other& deepOther = deep.AddComponent<Other>();
    GameObject& later = GameObject::Create("later");
    later.AddComponent<Other>();

    EXPECT_TRUE(Engine::FindObjectOfType<Other>() == Ref<Other>(deepOther));
    // Two are active, and asking for inactive ones adds the third. The template is counted in
    // neither case.
    EXPECT_EQ(Engine::FindObjectsOfType<Other>().size(), 2u);
    EXPECT_EQ(Engine::FindObjectsOfType<Other>(true).size(), 3u);
    EXPECT_TRUE(root.GetComponentInChildren<Other>() == Ref<Other>(deepOther));
    // The search upwards begins with the object itself, not with its parent.
    EXPECT_TRUE(deep.GetComponentInParent<Other>() == Ref<Other>(deepOther));
    EXPECT_FALSE(root.GetComponentInChildren<Marker>());

    deep.SetActive(false);
    // Searching children skips inactive objects as well, unless the caller asks for them.
    EXPECT_FALSE(root.GetComponentInChildren<Other>());
    EXPECT_TRUE(root.GetComponentInChildren<Other>(true));
    EXPECT_FALSE(deep.ActiveInHierarchy());
    EXPECT_TRUE(root.ActiveInHierarchy());
}

TEST_F(EngineTest, DestroyedHandlesTestAbsentAtOnceAndRaiseOnUse) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    Ref<Marker> marker = child.AddComponent<Marker>();
    Ref<GameObject> childRef = child;
    Ref<GameObject> parentRef = parent;

    // Destroying the parent takes its child and the child's component along, and the handles show
    // it at once, without a frame in between.
    Engine::Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(marker == nullptr);
    // Get reports a lost target as null, while the arrow raises an error. Code that expects a
    // target to vanish has to test the handle or use Get.
    EXPECT_EQ(marker.Get(), nullptr);
    EXPECT_THROW(marker->value = 1, MissingReferenceError);
    EXPECT_THROW((void)childRef->Name(), MissingReferenceError);
    EXPECT_TRUE(Engine::Scene().Roots().empty());
    // Destroying twice is harmless.
    Engine::Destroy(parentRef);
    // A frame after the destruction must run without touching the removed objects.
    Frames(1);
}

TEST_F(EngineTest, DestroyingAComponentLeavesTheObject) {
    GameObject& go = GameObject::Create("go");
    Ref<Marker> marker = go.AddComponent<Marker>();
    // Passing a component removes just that component; the object and its other parts stay.
    Engine::Destroy(*marker);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(go.GetComponent<Marker>());
    EXPECT_TRUE(Ref<GameObject>(go));
    // A transform goes only with its object.
    Engine::Destroy(go.GetTransform());
    EXPECT_TRUE(Engine::Scene().Roots().empty());
}

TEST_F(EngineTest, DelayedDestroyHappensAtTheEndOfTheDueFrame) {
    GameObject& go = GameObject::Create("go");
    Ref<GameObject> ref = go;
    Engine::Destroy(go, 0.1f);
    // Five frames make 5/60, about 0.083 seconds, and two more make 7/60, about 0.117. The sixth
    // would land right on 0.1, where rounding could decide either way, so nothing is checked
    // there.
    Frames(5);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}
