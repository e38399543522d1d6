/*
 * Checks an object pool from creation through taking, growing, reuse, giving back, timed release
 * and shrinking. Most tests build a pool with MakePool() and call it directly, while the timed
 * release test goes through the PoolingManager, which holds the release queue. Time moves only
 * when a test steps the engine, and the shrinking tests also call Update() after each step. Log
 * texts and the order of the in-use list are compared exactly, so changing either in the pool
 * means changing the expectations here.
 */
#include "PoolFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using Tessaro::ObjectPool;
using Tessaro::PoolableObject;

namespace {

using ObjectPtr = std::shared_ptr<PoolableObject>;

// Counts the use and release events of an object. The listeners capture this, so the counter must
// stay where it is and outlive every event the watched object raises.
struct UseCounter {
    int uses = 0;
    int releases = 0;
    void Watch(PoolableObject& obj) {
        obj.OnUseEvent.AddListener(Callable<void()>::Make([this] { ++uses; }));
        obj.OnReleasedEvent.AddListener(Callable<void()>::Make([this] { ++releases; }));
    }
};

} // namespace

TEST_F(PoolTest, ConstructionRaisesMaxToMinAndCreatesHiddenObjectsUnderParent) {
    // The min of 3 is above the max of 2. The pool settles this by raising the max to 3, and it
    // creates the min number of objects at once.
    auto pool = MakePool(3, 2);
    ASSERT_TRUE(pool->IsInitialized());
    EXPECT_EQ(pool->MaxSize(), 3);
    EXPECT_EQ(pool->CurrentSize(), 3);
    ASSERT_EQ(pool->AvailableObjects().size(), 3u);
    EXPECT_TRUE(pool->InUseObjects().empty());
    for (const ObjectPtr& obj : pool->AvailableObjects()) {
        EXPECT_FALSE(obj->gameObject()->ActiveSelf());
        EXPECT_EQ(obj->transform().Parent(), Ref<Transform>(parent->GetTransform()));
        ASSERT_TRUE(obj->PoolId().has_value());
        EXPECT_EQ(*obj->PoolId(), "pool");
    }
    // The pool's own template copy is hidden under the parent too: the parent
    // holds it and the three objects.
    EXPECT_FALSE(pool->Template()->ActiveSelf());
    EXPECT_EQ(parent->GetTransform().ChildCount(), 4u);
}

TEST_F(PoolTest, LaterChangesToTheCallersTemplateDoNotReachThePool) {
    auto pool = MakePool(0, 2);
    // With a min of 0 no object exists yet, so the one taken below is made after the rename. Its
    // old name shows that it was made from the pool's own copy.
    templ->SetName("renamed");
    ObjectPtr obj = pool->GetObject();
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->gameObject()->Name(), "bullet");
}

TEST_F(PoolTest, PoolWithoutUsableTemplateRefusesEveryUse) {
    struct Case {
        const char* name;
        bool destroyed; // a template that existed and was destroyed, else none at all
    };
    for (const Case& c : {Case{"none", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        // A default Ref points at nothing, which is the "none" case. The other case points it at
        // an object that is then destroyed.
        Ref<GameObject> missing;
        if (c.destroyed) {
            GameObject& gone = GameObject::Create("gone");
            missing = gone;
            Engine::Destroy(gone);
        }
        // Starts before the pool is built because the first of the three expected lines comes from
        // the constructor. The other two come from GetObject() and TryPoolObject().
        LogCapture log;
        ObjectPool pool("p", missing, 2, 4, false, ObjectPool::NeverRelease, parent->GetTransform());
        EXPECT_FALSE(pool.IsInitialized());
        // Despite a min size of 2, neither pooled objects nor a template copy were put under the
        // parent.
        EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
        EXPECT_EQ(pool.GetObject(), nullptr);
        auto stranger = std::make_shared<PoolableObject>(GameObject::Create("stranger"));
        // Gives the object this pool's id, so that a mismatched id cannot be the reason for the
        // refusal.
        stranger->Init("p");
        EXPECT_FALSE(pool.TryPoolObject(stranger));
        EXPECT_EQ(log.Lines(LogLevel::Error),
                  (std::vector<std::string>{"You want to create an object pool for an object that is null!!",
                                            "This pool can not be used, it's not initialized properly!",
                                            "This pool can not be used, it's not initialized properly!"}));
    }
}

TEST_F(PoolTest, GrowsToMaxThenHandsOutTheFirstInUseObjectAgain) {
    auto pool = MakePool(0, 2);
    ObjectPtr a = pool->GetObject();
    ObjectPtr b = pool->GetObject();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->CurrentSize(), 2);

    UseCounter counter;
    // Watching starts after the first take, so the one use counted below is the reuse alone.
    counter.Watch(*a);
    // Without this the object would still be visible from its first use, and the later
    // ActiveSelf() check would prove nothing.
    a->gameObject()->SetActive(false); // its first user hid it
    ObjectPtr again = pool->GetObject();
    EXPECT_EQ(again, a);
    EXPECT_EQ(pool->CurrentSize(), 2);
    // The reused object moves to the back, [a b] to [b a], so the next call on the full pool would
    // hand out b.
    EXPECT_EQ(Entries(pool->InUseObjects()), (std::vector<PoolableObject*>{b.get(), a.get()}));
    // Reuse shows it and calls its use listeners, but does not give it back first.
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_EQ(counter.uses, 1);
    EXPECT_EQ(counter.releases, 0);
}

TEST_F(PoolTest, ExhaustedPoolSwapsFirstAndLastInUseEntries) {
    auto pool = MakePool(0, 3);
    ObjectPtr a = pool->GetObject(), b = pool->GetObject(), c = pool->GetObject();
    // [a b c] -> a handed out, [c b a] -> c handed out, [a b c] -> ...
    EXPECT_EQ(pool->GetObject(), a);
    // Three entries tell a swap from a rotation: moving a to the back would give [b c a], while
    // swapping the ends gives [c b a]. So b keeps its middle place while a and c take turns.
    EXPECT_EQ(Entries(pool->InUseObjects()), (std::vector<PoolableObject*>{c.get(), b.get(), a.get()}));
    EXPECT_EQ(pool->GetObject(), c);
    EXPECT_EQ(Entries(pool->InUseObjects()), (std::vector<PoolableObject*>{a.get(), b.get(), c.get()}));
}

TEST_F(PoolTest, LastGivenBackIsFirstHandedOut) {
    auto pool = MakePool(0, 4);
    ObjectPtr a = pool->GetObject(), b = pool->GetObject();
    ASSERT_TRUE(pool->TryPoolObject(a));
    ASSERT_TRUE(pool->TryPoolObject(b));
    EXPECT_EQ(pool->GetObject(), b);
    EXPECT_EQ(pool->GetObject(), a);
    // Both takes were served from the returned objects. The pool did not grow, although its max of
    // 4 left room for two more.
    EXPECT_EQ(pool->CurrentSize(), 2);
}

TEST_F(PoolTest, GivingBackHidesAndReparentsKeepingTheWorldPoseAfterTheListenersRan) {
    auto pool = MakePool(1, 1);
    ObjectPtr obj = pool->GetObject();
    ASSERT_TRUE(obj);
    EXPECT_TRUE(obj->gameObject()->ActiveSelf());

    GameObject& holder = GameObject::Create("holder");
    holder.GetTransform().SetPosition({5, 0, 0});
    holder.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The pool's parent and the holder have different poses, so keeping the world pose takes new
    // local values. Keeping the local position (1, 2, 3) instead would put the object at (1, -1,
    // 3).
    parent->GetTransform().SetPosition({0, -3, 0});
    Transform& t = obj->transform();
    t.SetParent(&holder.GetTransform(), false);
    t.SetLocalPosition({1, 2, 3});
    const Vector3 worldPos = t.Position();
    const Quaternion worldRot = t.Rotation();

    bool shownDuringListener = false;
    Ref<Transform> parentDuringListener;
    obj->OnReleasedEvent.AddListener(Callable<void()>::Make([&] {
        shownDuringListener = obj->gameObject()->ActiveSelf();
        parentDuringListener = t.Parent();
    }));
    ASSERT_TRUE(pool->TryPoolObject(obj));
    // The values were recorded inside the listener: at that moment the object was still visible
    // and still under the holder. Hiding and reparenting come afterwards.
    EXPECT_TRUE(shownDuringListener);
    EXPECT_EQ(parentDuringListener, Ref<Transform>(holder.GetTransform()));
    EXPECT_FALSE(obj->gameObject()->ActiveSelf());
    EXPECT_EQ(t.Parent(), Ref<Transform>(parent->GetTransform()));
    EXPECT_LT(Vector3::Distance(t.Position(), worldPos), 1e-5f);
    // A quaternion and its negation describe the same rotation, so the dot product may be close to
    // 1 or to -1. Hence the absolute value.
    EXPECT_GT(std::fabs(Quaternion::Dot(t.Rotation(), worldRot)), 0.99999f);
}

TEST_F(PoolTest, RefusedGiveBacksChangeNothing) {
    auto pool = MakePool(0, 4);
    auto other = MakePool(0, 4, false, ObjectPool::NeverRelease, "other");
    // Same id as this pool, but made by another pool: still a stranger here.
    auto twin = MakePool(0, 4, false, ObjectPool::NeverRelease, "pool");
    ObjectPtr mine = pool->GetObject();
    ObjectPtr foreign = other->GetObject();
    ObjectPtr twins = twin->GetObject();
    // Init() is not called on this one, so it has no pool id at all.
    auto unset = std::make_shared<PoolableObject>(GameObject::Create("never pooled"));

    struct Case {
        const char* name;
        ObjectPtr obj;
        const char* line;
    };
    const char* notHere = "You want to put an object back in this pool, but it doesn't belong here!!";
    for (const Case& c : {Case{"no object", nullptr, "The object you want to pool is null!!"},
                          Case{"other pool", foreign, notHere}, Case{"same id, other pool", twins, notHere},
                          Case{"no pool id", unset, notHere}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(pool->TryPoolObject(c.obj));
        EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{c.line});
        // After each refusal the pool's own object is still in use and nothing has been added to
        // the available list.
        EXPECT_EQ(Entries(pool->InUseObjects()), std::vector<PoolableObject*>{mine.get()});
        EXPECT_TRUE(pool->AvailableObjects().empty());
    }
}

TEST_F(PoolTest, SecondGiveBackOfAnObjectNotInUseIsRefused) {
    auto pool = MakePool(0, 4);
    ObjectPtr a = pool->GetObject();
    UseCounter counter;
    counter.Watch(*a);
    ASSERT_TRUE(pool->TryPoolObject(a));

    LogCapture log;
    EXPECT_FALSE(pool->TryPoolObject(a));
    // Logged as a warning, whereas null and foreign objects are logged as errors.
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{"You want to put an object back in this pool, but it's not in use!!"});
    // The refused call did not run the release listeners a second time.
    EXPECT_EQ(counter.releases, 1);
    EXPECT_EQ(pool->AvailableObjects().size(), 1u);
    // Two later takes hand out two different objects.
    ObjectPtr first = pool->GetObject();
    ObjectPtr second = pool->GetObject();
    // Had the second give-back been accepted, a would be in the available list twice, and both
    // takes would return it to two users at once.
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST_F(PoolTest, InitSetsThePoolIdOnce) {
    PoolableObject obj(GameObject::Create("x"));
    EXPECT_FALSE(obj.PoolId().has_value());
    obj.Init("first");
    LogCapture log;
    obj.Init("second");
    // The second Init() logs an error and leaves the first id in place.
    EXPECT_EQ(*obj.PoolId(), "first");
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"You are attempting to initialize a poolable object, but it's already initialized!!"});
}

TEST_F(PoolTest, AutomaticReleaseIsQueuedOnlyWithAFiniteDelay) {
    // The queued release finds the pool through the manager, so the timed pool is the manager's.
    auto& manager = Tessaro::PoolingManager::Instance();
    auto never = MakePool(0, 4, false, ObjectPool::NeverRelease, "never");
    auto timed = manager.CreatePool(*templ, 0, 4, false, 2.0f);
    // Moves the clock off zero, so that a due time of now + 2 differs from the bare delay of 2.
    Advance(1.0f);
    const float now = Time::Seconds();

    never->GetObject();
    EXPECT_TRUE(manager.ReleaseQueue().empty());

    ObjectPtr obj = timed->GetObject();
    ASSERT_EQ(manager.ReleaseQueue().size(), 1u);
    // Exact float comparison works because the times are sums of quarter seconds, which binary
    // floats hold without rounding.
    EXPECT_EQ(manager.ReleaseQueue().begin()->first, now + 2.0f);
    EXPECT_EQ(manager.ReleaseQueue().begin()->second, obj);

    // Given back on the first frame after the due time.
    Advance(2.0f);
    // The clock now stands exactly on the due time and the object is still out, so the release
    // needs a time later than that, which the next step brings.
    EXPECT_TRUE(obj->gameObject()->ActiveSelf());
    Engine::Step(0.25f);
    EXPECT_FALSE(obj->gameObject()->ActiveSelf());
    EXPECT_EQ(timed->AvailableObjects().size(), 1u);
}

TEST_F(PoolTest, QuietPoolShrinksOneObjectPerHalfSecondDownToMin) {
    auto pool = MakePool(2, 5, true);
    std::vector<ObjectPtr> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(pool->GetObject());
    // Returning all five leaves every object available. Giving back does not shrink the pool by
    // itself.
    for (auto& obj : taken) pool->TryPoolObject(obj);
    ASSERT_EQ(pool->AvailableObjects().size(), 5u);

    // Steps of 0.125 s add up without rounding, so a run ends exactly at the requested time and
    // the limits below can be tested one frame apart.
    auto runFor = [&](float seconds) {
        const float until = Time::Seconds() + seconds;
        while (Time::Seconds() < until) {
            Engine::Step(0.125f);
            pool->Update();
        }
    };
    runFor(59.0f);
    EXPECT_EQ(pool->CurrentSize(), 5);
    // A take and give-back restarts the quiet minute.
    pool->TryPoolObject(pool->GetObject());
    runFor(60.0f);
    // Exactly 60 s of quiet is not enough, so the limit must be passed. Without the restart, 119 s
    // would have gone by and the pool would already be smaller.
    EXPECT_EQ(pool->CurrentSize(), 5);

    // Just past the minute: one object goes, the next only half a second later.
    runFor(0.125f);
    EXPECT_EQ(pool->CurrentSize(), 4);
    EXPECT_EQ(pool->AvailableObjects().size(), 4u);
    runFor(0.5f);
    // Exactly half a second after the first removal nothing has gone yet. One more frame makes it
    // 0.625 s, and the size drops to 3.
    EXPECT_EQ(pool->CurrentSize(), 4);
    runFor(0.125f);
    EXPECT_EQ(pool->CurrentSize(), 3);
    // Far longer than the last removal needs, which shows that shrinking stops at the min of 2.
    runFor(10.0f);
    EXPECT_EQ(pool->CurrentSize(), 2);
    EXPECT_EQ(pool->AvailableObjects().size(), 2u);
    // Only the template copy and the two kept objects remain under the parent.
    EXPECT_EQ(parent->GetTransform().ChildCount(), 3u);
}

TEST_F(PoolTest, NothingShrinksWithoutAutoShrinkOrAtMinSize) {
    struct Case {
        const char* name;
        bool autoShrink;
        int minSize;
        int available;
    };
    // Each case ends up with 4 objects. In the second, 3 are available and 1 is in use: the total
    // is above the min of 3, yet nothing goes, because the min is held against the available
    // objects.
    for (const Case& c : {Case{"shrinking off", false, 1, 4}, Case{"at min size", true, 3, 3},
                          Case{"in use never shrinks", true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        auto pool = MakePool(c.minSize, 4, c.autoShrink);
        std::vector<ObjectPtr> taken;
        for (int i = 0; i < 4; ++i) taken.push_back(pool->GetObject());
        for (int i = 0; i < c.available; ++i) pool->TryPoolObject(taken[static_cast<size_t>(i)]);
        // 200 frames of 0.5 s make 100 s, well past the quiet minute, so a pool able to shrink
        // would have done so.
        for (int frame = 0; frame < 200; ++frame) {
            Engine::Step(0.5f);
            pool->Update();
        }
        EXPECT_EQ(pool->CurrentSize(), 4);
        EXPECT_EQ(pool->AvailableObjects().size(), static_cast<size_t>(c.available));
    }
}

TEST_F(PoolTest, ObjectsDestroyedBehindThePoolsBackAreNeverHandedOut) {
    auto pool = MakePool(0, 2);
    ObjectPtr a = pool->GetObject();
    ObjectPtr b = pool->GetObject();
    Engine::Destroy(*a->gameObject());

    // Exhausted: instead of the destroyed first object a new one is made.
    ObjectPtr c = pool->GetObject();
    ASSERT_TRUE(c);
    EXPECT_NE(c, a);
    EXPECT_TRUE(c->gameObject());
    // The destroyed object's entry was dropped before the new one was made, so the pool stays
    // within its max of 2.
    EXPECT_EQ(pool->CurrentSize(), 2);

    // Giving back a destroyed object is refused as a missing one.
    Engine::Destroy(*b->gameObject());
    LogCapture log;
    EXPECT_FALSE(pool->TryPoolObject(b));
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"The object you want to pool is null!!"});
    // Although refused, the destroyed b no longer counts towards the size. Only c is left.
    EXPECT_EQ(pool->CurrentSize(), 1);

    // A destroyed available object is skipped as well.
    ASSERT_TRUE(pool->TryPoolObject(c));
    Engine::Destroy(*c->gameObject());
    ObjectPtr d = pool->GetObject();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->gameObject());
    // The dead c was removed and d created in its place, so the size is 1 and not 2.
    EXPECT_EQ(pool->CurrentSize(), 1);
}

TEST_F(PoolTest, PoolsOfSizeZeroOrNegativeSizesHandOutNothing) {
    // Negative sizes behave like zero: the pool counts as initialized but can never create
    // anything, and with no object in use there is none to hand out again either.
    for (auto [minSize, maxSize] : {std::pair{0, 0}, std::pair{-3, -1}, std::pair{-2, 0}}) {
        SCOPED_TRACE(std::to_string(minSize) + "/" + std::to_string(maxSize));
        auto pool = MakePool(minSize, maxSize);
        EXPECT_TRUE(pool->IsInitialized());
        EXPECT_EQ(pool->CurrentSize(), 0);
        EXPECT_EQ(pool->GetObject(), nullptr);
    }
}

TEST_F(PoolTest, ReleaseListenerThatTakesTheObjectStraightBackLeavesItInUse) {
    auto pool = MakePool(0, 1);
    ObjectPtr obj = pool->GetObject();
    ObjectPtr retaken;
    // Runs inside TryPoolObject(), so the pool is called again before the give-back has finished.
    // With a max of 1 the listener can only get the same object.
    obj->OnReleasedEvent.AddListener(Callable<void()>::Make([&] { retaken = pool->GetObject(); }));
    ASSERT_TRUE(pool->TryPoolObject(obj));
    EXPECT_EQ(retaken, obj);
    // The give-back must notice that the object was taken again and not hide it afterwards, or its
    // new user would hold an invisible object. The call still returns true.
    EXPECT_TRUE(obj->gameObject()->ActiveSelf());
    // Exactly one entry: taking it back within the listener must not list the object twice.
    EXPECT_EQ(Entries(pool->InUseObjects()), std::vector<PoolableObject*>{obj.get()});
}
