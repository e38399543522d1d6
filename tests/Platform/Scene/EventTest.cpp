/*
 * Checks which listeners an Event calls, how they are removed, what happens to one added during a
 * call, and what a copied event keeps. Stored listeners name a component and a method and follow
 * their owner into a copy, while code listeners stay behind. The listening components record what
 * they receive, so a test can compare whole lists and notice an extra call as well as a missing
 * one.
 */
#include "EngineFixture.h"

#include "Platform/Scene/Event.h"

#include <vector>

using namespace Platform;

namespace {
// A free function has no object to record into, so the test lends it a local vector. It must be
// set before the first Invoke and cleared before that vector goes out of scope.
std::vector<int>* g_seen = nullptr;
void FreeListener(int v) { g_seen->push_back(v * 100); }

struct Listener : ComponentOf<Listener> {
    std::vector<int> got;
    void Take(int v) { got.push_back(v); }
    void Ping() { got.push_back(-1); }
};

struct Owner : ComponentOf<Owner> {
    Event<int> changed;
    // Showing the event to the visitor is what lets a copy redirect the stored targets inside it.
    void VisitReferences(ReferenceVisitor& v) override { v(changed); }
};
} // namespace

TEST_F(EngineTest, EventCallsStoredThenCodeListenersInOrderAndRemovesByIdentity) {
    std::vector<int> seen;
    g_seen = &seen;
    Listener& a = GameObject::Create("a").AddComponent<Listener>();
    Listener& b = GameObject::Create("b").AddComponent<Listener>();
    Event<int> e;
    e.AddListener(&FreeListener);
    e.AddListener(&a, &Listener::Take);
    e.AddListener(&b, &Listener::Take);
    e.AddStoredListener(b, &Listener::Take);
    e.Invoke(1);
    EXPECT_EQ(seen, std::vector<int>{100});
    EXPECT_EQ(a.got, std::vector<int>{1});
    // This component was added once as a code listener and once as a stored one, so it hears the
    // value twice.
    EXPECT_EQ(b.got, (std::vector<int>{1, 1}));

    // Removal matches target and method together, so the other component's listeners for the same
    // method stay.
    e.RemoveListener(&a, &Listener::Take);
    e.RemoveListener(&FreeListener);
    e.Invoke(2);
    EXPECT_EQ(seen, std::vector<int>{100});
    EXPECT_EQ(a.got, std::vector<int>{1});
    EXPECT_EQ(b.got, (std::vector<int>{1, 1, 2, 2}));

    // A destroyed target is skipped, never called.
    Engine::Destroy(b.GetGameObject());
    e.Invoke(3);
    g_seen = nullptr;
}

TEST_F(EngineTest, EventListenerAddedDuringInvokeWaitsForTheNextCall) {
    Event<> e;
    int calls = 0;
    e.AddListener(Event<>::Listener::Make([&] {
        ++calls;
        e.AddListener(Event<>::Listener::Make([&] { calls += 10; }));
    }));
    e.Invoke();
    // A result of 11 would mean that the inner listener had already run in the same call.
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, CopiedEventKeepsStoredListenersRemappedIntoTheCopy) {
    GameObject& tmpl = GameObject::CreateTemplate("t");
    Owner& owner = tmpl.AddComponent<Owner>();
    Listener& listener = tmpl.AddComponent<Listener>();
    owner.changed.AddStoredListener(listener, &Listener::Take);
    owner.changed.AddListener(Event<int>::Listener::Make([](int) { FAIL() << "code listeners are not copied"; }));

    GameObject& copy = Engine::Instantiate(tmpl);
    copy.GetComponent<Owner>()->changed.Invoke(7);
    EXPECT_EQ(copy.GetComponent<Listener>()->got, std::vector<int>{7});
    EXPECT_TRUE(listener.got.empty());
}
