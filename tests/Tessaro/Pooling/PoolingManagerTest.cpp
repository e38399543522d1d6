/*
 * Exercises the pooling manager: taking objects by template or by pool id, giving them back, and
 * queueing releases for a later engine time. The manager files its pools under an id string that
 * the pooled objects also carry, and a release uses that string to find the way back. Queued
 * releases wait in a map ordered by due time, and a frame step or a direct Update takes entries
 * from its front. The expected values therefore hang on the engine clock, on the seeded random
 * draws and on captured log lines.
 */
#include "PoolFixture.h"

#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using Tessaro::ObjectPool;
using Tessaro::PoolableObject;
using Tessaro::PoolingManager;

namespace {

using ObjectPtr = std::shared_ptr<PoolableObject>;

class ManagerTest : public PoolTest {
protected:
    // The base set-up has to run first, because the manager is fetched after it and belongs to the
    // scene. Fetching it per test keeps a pointer from an earlier scene out of the next test.
    void SetUp() override {
        PoolTest::SetUp();
        manager = &PoolingManager::Instance();
    }

    // The queue's due times, earliest first.
    std::vector<float> DueTimes() const {
        // Copies the keys in the map's own order, so index 0 is the entry that falls due next. The
        // copy stays as it is when more releases are queued.
        std::vector<float> out;
        for (const auto& [due, obj] : manager->ReleaseQueue()) out.push_back(due);
        return out;
    }

    PoolingManager* manager = nullptr; // owned by the scene
};

} // namespace

// Three takes from two templates: a and b share one pool and c gets its own, so the count is 2 and
// not 3.
TEST_F(ManagerTest, OnePoolPerTemplateFiledUnderItsInstanceId) {
    GameObject& other = GameObject::CreateTemplate("other");
    ObjectPtr a = manager->GetObject(*templ, Vector3::Zero(), Quaternion::Identity());
    ObjectPtr b = manager->GetObject(*templ, Vector3::Zero(), Quaternion::Identity());
    ObjectPtr c = manager->GetObject(other, Vector3::Zero(), Quaternion::Identity());
    ASSERT_TRUE(a && b && c);
    // The id is the template's instance id written as decimal text, which is why the same string
    // finds the pool in FindPool further down.
    EXPECT_EQ(*a->PoolId(), std::to_string(templ->GetInstanceID()));
    EXPECT_EQ(*b->PoolId(), *a->PoolId());
    EXPECT_EQ(*c->PoolId(), std::to_string(other.GetInstanceID()));
    EXPECT_EQ(manager->PoolCount(), 2u);

    // Made on first use with the default sizes, under the manager.
    auto pool = manager->FindPool(*a->PoolId());
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->MinSize(), 10);
    EXPECT_EQ(pool->MaxSize(), 30);
    EXPECT_TRUE(pool->AutoShrink());
    EXPECT_EQ(pool->AutoReleaseDelay(), ObjectPool::NeverRelease);
    EXPECT_EQ(pool->Parent(), Ref<Transform>(manager->GetTransform()));
}

// Checks both orders. CreatePool first keeps its 2 and 4 when GetObject follows; GetObject first
// fixes 10 and 30, and the later CreatePool with 1, 2 and a delay of 5 hands back the existing
// pool with its settings unchanged.
TEST_F(ManagerTest, WhicheverCallComesFirstFixesThePoolsSettings) {
    auto made = manager->CreatePool(*templ, 2, 4, false);
    ASSERT_TRUE(made);
    manager->GetObject(*templ, Vector3::Zero(), Quaternion::Identity());
    EXPECT_EQ(manager->FindPool(made->Id()), made);
    EXPECT_EQ(made->MaxSize(), 4);
    // The take is served from within the minimum of 2, so the pool does not grow to 3.
    EXPECT_EQ(made->CurrentSize(), 2);

    GameObject& second = GameObject::CreateTemplate("second");
    manager->GetObject(second, Vector3::Zero(), Quaternion::Identity());
    auto existing = manager->CreatePool(second, 1, 2, false, 5.0f);
    EXPECT_EQ(existing->MinSize(), 10);
    EXPECT_EQ(existing->MaxSize(), 30);
    EXPECT_EQ(existing->AutoReleaseDelay(), ObjectPool::NeverRelease);
    EXPECT_EQ(manager->PoolCount(), 2u);
}

TEST_F(ManagerTest, MissingTemplatesAndUnknownIdsGiveNothingSilently) {
    GameObject& gone = GameObject::Create("gone");
    // The reference is taken while the object still lives, so after Destroy it names a destroyed
    // object. That is a different input from the empty reference, and both must give null.
    Ref<GameObject> destroyed = gone;
    Engine::Destroy(gone);
    LogCapture log;
    EXPECT_EQ(manager->GetObject(Ref<GameObject>(), Vector3::Zero(), Quaternion::Identity()), nullptr);
    EXPECT_EQ(manager->GetObject(destroyed, Vector3::Zero(), Quaternion::Identity(), parent->GetTransform()),
              nullptr);
    EXPECT_EQ(manager->GetObject(std::string("12345")), nullptr);
    EXPECT_EQ(manager->GetObject(std::string("12345"), Vector3::One(), Quaternion::Identity()), nullptr);
    EXPECT_EQ(manager->CreatePool(Ref<GameObject>(), 1, 2, false), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager->PoolCount(), 0u);
}

// A destroyed template is not treated like an empty reference here: CreatePool returns a pool
// instead of null, but one that stays uninitialized and hands out nothing.
TEST_F(ManagerTest, CreatePoolForADestroyedTemplateGivesAPoolThatReportsEveryUse) {
    GameObject& gone = GameObject::Create("gone");
    Ref<GameObject> destroyed = gone;
    Engine::Destroy(gone);
    // Opened before the pool is made, so that messages from the creation and from the failed take
    // are collected together and in order.
    LogCapture log;
    auto pool = manager->CreatePool(destroyed, 1, 2, false);
    ASSERT_TRUE(pool);
    EXPECT_FALSE(pool->IsInitialized());
    EXPECT_EQ(pool->GetObject(), nullptr);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"You want to create an object pool for an object that is null!!",
                                        "This pool can not be used, it's not initialized properly!"}));
}

TEST_F(ManagerTest, PlacingFormsSetTheExactWorldPoseAndParent) {
    GameObject& holder = GameObject::Create("holder");
    // The holder is moved, turned and scaled so that local and world poses differ. If (1, 2, 3)
    // were taken as a local position, the scale of 2 would put the object at height 4 instead of
    // 2.
    holder.GetTransform().SetPosition({10, 0, 0});
    holder.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    holder.GetTransform().SetLocalScale({2, 2, 2});
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    // Nothing is given back in this test: the four cases plus the plain and root objects hold six
    // at once, which fits under the maximum of 8.
    const std::string id = manager->CreatePool(*templ, 1, 8, false)->Id();

    struct Case {
        const char* name;
        std::function<ObjectPtr()> get;
        bool underHolder;
    };
    Ref<Transform> holderT = holder.GetTransform();
    const Case cases[] = {
        {"template with parent", [&] { return manager->GetObject(*templ, position, rotation, holderT); }, true},
        {"template", [&] { return manager->GetObject(*templ, position, rotation); }, false},
        {"id with parent", [&] { return manager->GetObject(id, position, rotation, holderT); }, true},
        {"id", [&] { return manager->GetObject(id, position, rotation); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectPtr obj = c.get();
        ASSERT_TRUE(obj);
        Transform& t = obj->transform();
        EXPECT_LT(Vector3::Distance(t.Position(), position), 1e-4f);
        // A quaternion and its negative describe the same rotation and have a dot product of -1,
        // hence the absolute value. The tolerance leaves room for rounding on the way through the
        // scaled parent.
        EXPECT_GT(std::fabs(Quaternion::Dot(t.Rotation(), rotation)), 0.99999f);
        EXPECT_EQ(t.Parent(), c.underHolder ? holderT : Ref<Transform>(manager->GetTransform()));
        EXPECT_TRUE(obj->gameObject()->ActiveSelf());
    }

    // The plain id form places nothing; a parent of none makes a root object.
    ObjectPtr plain = manager->GetObject(id);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->transform().Parent(), Ref<Transform>(manager->GetTransform()));
    ObjectPtr root = manager->GetObject(*templ, position, rotation, Ref<Transform>());
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->transform().Parent());
    EXPECT_LT(Vector3::Distance(root->transform().Position(), position), 1e-5f);
}

TEST_F(ManagerTest, ReleaseObjectGoesToTheObjectsOwnPool) {
    ObjectPtr obj = manager->GetObject(*templ, Vector3::Zero(), Quaternion::Identity());
    ASSERT_TRUE(manager->ReleaseObject(obj));
    EXPECT_FALSE(obj->gameObject()->ActiveSelf());
    EXPECT_FALSE(manager->ReleaseObject(nullptr));

    // The orphan gets by hand an id that no pool has, so the lookup fails. The miss is reported as
    // false and logged at info level, not as an exception to the caller.
    auto orphan = std::make_shared<PoolableObject>(GameObject::Create("orphan"));
    orphan->Init("no such pool");
    LogCapture log;
    EXPECT_FALSE(manager->ReleaseObject(orphan));
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{"KeyNotFound: no such pool"});
}

TEST_F(ManagerTest, SameDueTimeIsJitteredUntilFree) {
    auto pool = MakePool(0, 8);
    ObjectPtr a = pool->GetObject(), b = pool->GetObject(), c = pool->GetObject();

    // Two releases queued in one frame with one delay: the second is later by the jitter.
    Random::InitState(7);
    manager->QueueObjectRelease(a, 1.0f);
    manager->QueueObjectRelease(b, 1.0f);
    std::vector<float> due = DueTimes();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0], 1.0f);
    // The jitter lies between 0.05 and 0.5; the small slack on the upper bound absorbs float
    // rounding in the subtraction.
    EXPECT_GE(due[1] - 1.0f, 0.05f);
    EXPECT_LE(due[1] - 1.0f, 0.5f + 1e-6f);
    EXPECT_EQ(Random::DrawCount(), 1u);

    // Replay the same draw so that the jittered time of a third release is taken
    // as well: it is jittered once more.
    Random::InitState(7);
    // The third release first meets a at 1.0. The replayed draw then moves it to exactly the time
    // b holds, so a second draw is needed to push it past b.
    manager->QueueObjectRelease(c, 1.0f);
    due = DueTimes();
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(Random::DrawCount(), 2u);
    EXPECT_GT(due[2], due[1]);
    EXPECT_EQ(manager->ReleaseQueue().at(due[2]), c);
}

TEST_F(ManagerTest, QueueRefusesDueTimesThatNeverFallDue) {
    auto pool = MakePool(0, 2);
    ObjectPtr a = pool->GetObject();
    // Infinity is queued twice because jitter cannot move it: infinity plus 0.5 is still infinity,
    // so a search for a free time would not end. NaN has no order against other numbers and cannot
    // serve as a key in a sorted map.
    manager->QueueObjectRelease(a, INFINITY);
    manager->QueueObjectRelease(a, INFINITY);
    manager->QueueObjectRelease(a, NAN);
    EXPECT_TRUE(manager->ReleaseQueue().empty());
}

TEST_F(ManagerTest, OneReleasePerFrameEarliestFirstAndOnlyStrictlyAfterTheDueTime) {
    auto pool = manager->CreatePool(*templ, 0, 8, false);
    ObjectPtr a = pool->GetObject(), b = pool->GetObject(), c = pool->GetObject();
    std::vector<PoolableObject*> released;
    // The listener keeps a raw pointer, since a captured shared pointer would make the object own
    // itself through its own listener list.
    for (const ObjectPtr& o : {a, b, c})
        o->OnReleasedEvent.AddListener(Callable<void()>::Make([&released, p = o.get()] { released.push_back(p); }));
    // Queued out of order, so the order of release must come from the due times 0.5, 0.625 and
    // 0.75. These fractions are exact as floats, which the check for equality at 0.5 relies on.
    manager->QueueObjectRelease(c, 0.75f);
    manager->QueueObjectRelease(a, 0.5f);
    manager->QueueObjectRelease(b, 0.625f);

    Engine::Step(0.25f);
    Engine::Step(0.25f); // engine time 0.5 equals a's due time: not yet
    EXPECT_TRUE(released.empty());
    Engine::Step(0.25f); // 0.75: a is due and b too, but only one goes per frame
    EXPECT_EQ(released, std::vector<PoolableObject*>{a.get()});
    // At 1.0 both b and c are past due, but b alone goes; c follows at 1.25.
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    EXPECT_EQ(released, (std::vector<PoolableObject*>{a.get(), b.get(), c.get()}));
    EXPECT_TRUE(manager->ReleaseQueue().empty());
}

TEST_F(ManagerTest, QueuedReleasesThatCannotHappenStillLeaveTheQueue) {
    auto pool = manager->CreatePool(*templ, 0, 8, false);
    ObjectPtr handBack = pool->GetObject();
    ObjectPtr destroyed = pool->GetObject();
    int releases = 0;
    destroyed->OnReleasedEvent.AddListener(Callable<void()>::Make([&] { ++releases; }));
    manager->QueueObjectRelease(handBack, 0.1f);
    manager->QueueObjectRelease(destroyed, 0.2f);

    // Given back by hand before its queued release: the queued one is refused by the pool.
    ASSERT_TRUE(manager->ReleaseObject(handBack));
    // Destroyed while queued: dropped without a release and without a line.
    Engine::Destroy(*destroyed->gameObject());

    LogCapture log;
    // At 0.25 both due times, 0.1 and 0.2, have passed, yet one entry is handled per frame. The
    // object handed back by hand comes first and causes the warning.
    Engine::Step(0.25f);
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{"You want to put an object back in this pool, but it's not in use!!"});
    EXPECT_EQ(manager->ReleaseQueue().size(), 1u);
    log.Clear();
    Engine::Step(0.25f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(manager->ReleaseQueue().empty());
    // The one available object is handBack; the destroyed one does not return to the pool.
    EXPECT_EQ(pool->AvailableObjects().size(), 1u);
}

TEST_F(ManagerTest, QueuedReleaseOfAForeignObjectIsLoggedAndRemoved) {
    auto orphan = std::make_shared<PoolableObject>(GameObject::Create("orphan"));
    orphan->Init("nowhere");
    // A delay of 0 makes the entry due at the current time, so the clock must move before it is
    // handled. The entry has to go although its pool is not found, or it would stay in front and
    // fail again in later frames.
    manager->QueueObjectRelease(orphan, 0.0f);
    LogCapture log;
    Engine::Step(0.25f);
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{"KeyNotFound: nowhere"});
    EXPECT_TRUE(manager->ReleaseQueue().empty());
}

TEST_F(ManagerTest, PerFrameStepDoesNotShrinkPools) {
    // With a minimum of 0 and shrinking switched on, all five idle objects could be dropped. The
    // size staying at 5 shows that the manager's frame step does not start the shrinking.
    auto pool = manager->CreatePool(*templ, 0, 5, true);
    std::vector<ObjectPtr> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(manager->GetObject(*templ, Vector3::Zero(), Quaternion::Identity()));
    for (auto& obj : taken) manager->ReleaseObject(obj);
    Advance(120.0f, 0.5f);
    EXPECT_EQ(pool->CurrentSize(), 5);
}

TEST_F(ManagerTest, ACopiedManagerStartsWithoutPoolsOrReleases) {
    manager->GetObject(*templ, Vector3::Zero(), Quaternion::Identity());
    // The source holds both a pool and a queued release before the copy is made, so the empty
    // results show that neither is carried over.
    manager->QueueObjectRelease(MakePool(0, 1)->GetObject(), 3.0f);
    PoolingManager& copy = Engine::Instantiate(*manager);
    EXPECT_EQ(copy.PoolCount(), 0u);
    EXPECT_TRUE(copy.ReleaseQueue().empty());
    EXPECT_EQ(manager->PoolCount(), 1u);
}

TEST_F(ManagerTest, ReleaseListenersCannotKeepAQueuedEntryOrReleaseItTwice) {
    auto pool = manager->CreatePool(*templ, 0, 8, false);
    ObjectPtr failing = pool->GetObject();
    ObjectPtr nesting = pool->GetObject();
    ObjectPtr next = pool->GetObject();
    failing->OnReleasedEvent.AddListener(Callable<void()>::Make([] { throw std::runtime_error("listener failed"); }));
    int nestedReleases = 0;
    // Running the step again from inside a release goes on to the next entry.
    nesting->OnReleasedEvent.AddListener(Callable<void()>::Make([&] {
        ++nestedReleases;
        manager->Update();
    }));
    // With the clock at 1.0, the negative delays give due times of 0.25, 0.5 and 0.75. All are
    // already past, so Update can be called directly without further frames.
    Engine::Step(1.0f);
    manager->QueueObjectRelease(failing, -0.75f);
    manager->QueueObjectRelease(nesting, -0.5f);
    manager->QueueObjectRelease(next, -0.25f);

    // The failure reaches the caller, and the entry is gone all the same.
    EXPECT_THROW(manager->Update(), std::runtime_error);
    // The entry must leave the queue before the listeners run; otherwise a throwing listener would
    // leave it in front to fail again.
    EXPECT_EQ(manager->ReleaseQueue().size(), 2u);
    // One call empties the queue: releasing `nesting` runs the inner Update, which takes `next`.
    // Were the entry of `nesting` still queued at that point, the inner call would meet it again.
    manager->Update();
    EXPECT_EQ(nestedReleases, 1);
    EXPECT_TRUE(manager->ReleaseQueue().empty());
    EXPECT_EQ(pool->AvailableObjects().size(), 3u);
}
