/*
 * Pins down when two callables count as equal, and that a call through a target released from the
 * liveness registry does nothing.
 */
#include "Platform/Core/Callable.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {
int g_calls = 0;
void FreeA() { ++g_calls; }
void FreeB() { g_calls += 10; }

struct Target {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};
} // namespace

TEST(Callable, IdentityByFunctionTargetAndRegistration) {
    using C = Callable<void()>;
    Target t1, t2;
    EXPECT_TRUE(C(&FreeA) == C(&FreeA));
    EXPECT_FALSE(C(&FreeA) == C(&FreeB));
    EXPECT_TRUE(C(&t1, &Target::Hit) == C(&t1, &Target::Hit));
    EXPECT_FALSE(C(&t1, &Target::Hit) == C(&t2, &Target::Hit));
    EXPECT_FALSE(C(&t1, &Target::Hit) == C(&t1, &Target::Other));

    auto lambda = [] {};
    C made = C::Make(lambda);
    C copy = made;
    EXPECT_TRUE(made == copy);
    // Each Make gets an identity of its own, even for the same lambda, while copies share it. Code
    // that wants to match a callable later must keep the original or a copy.
    EXPECT_FALSE(made == C::Make(lambda));

    C(&t1, &Target::Hit)();
    EXPECT_EQ(t1.hits, 1);
}

namespace {
struct LiveTarget {
    LiveRef ref = LivenessRegistry::Register(this);
    int hits = 0;
    LiveRef GetLiveRef() const { return ref; }
    void Hit() { ++hits; }
};
} // namespace

TEST(Callable, MemberOfDestroyedEngineObjectIsNotCalled) {
    LiveTarget t;
    Callable<void()> c(&t, &LiveTarget::Hit);
    c();
    // Only the registration ends here. The object itself is still in scope, so its hit count can
    // be read: 1 from the first call, nothing from the second.
    LivenessRegistry::Release(t.ref);
    EXPECT_FALSE(c.IsTargetAlive());
    c();
    EXPECT_EQ(t.hits, 1);
}
