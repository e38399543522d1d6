/*
 * Checks what a list of callables does when it is called, copied and changed, by letting listeners
 * append short names to a log and comparing that log with the expected order. The free functions
 * and the targets capture nothing, so they reach the log through one file-wide pointer that the
 * fixture sets before each test and clears after it. Added and Removed return a new list, while
 * Add and Remove change the list in place; both kinds are tried between calls and from inside a
 * running call.
 */
#include "Tessaro/Reactive/ListenerList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Tessaro::ListenerList;
using Call = Platform::Callable<void()>;

namespace {
// Valid only between SetUp and TearDown: it points into the current fixture, and a listener called
// at any other time would dereference null.
std::vector<std::string>* g_log = nullptr;
void FreeA() { g_log->push_back("a"); }
void FreeB() { g_log->push_back("b"); }

// Two targets share the same Hit, so only the object bound to a callable can tell their entries
// apart.
struct Target {
    std::string name;
    void Hit() { g_log->push_back(name); }
};

class ListenerListTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    // Empties the log before the call and returns a copy, so a result holds the entries of this
    // one call.
    std::vector<std::string> Run(const ListenerList<void()>& list) {
        log.clear();
        list();
        return log;
    }
    std::vector<std::string> log;
};
} // namespace

TEST_F(ListenerListTest, AddAppendsAndRemoveDropsTheLastOccurrence) {
    Target t1{"t1"}, t2{"t2"};
    Call lambda = Call::Make([] { g_log->push_back("l"); });

    // Each entry logs exactly once per call, so calls also supplies the expected count and
    // emptiness.
    struct Case {
        const char* what;
        std::vector<Call> added;
        std::vector<Call> removed;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"order of registration", {&FreeA, &FreeB, lambda}, {}, {"a", "b", "l"}},
        {"the same callable may stand twice", {&FreeA, &FreeA}, {}, {"a", "a"}},
        {"removal takes the last of several", {&FreeA, &FreeB, &FreeA, &FreeB}, {&FreeA}, {"a", "b", "b"}},
        {"absent entry changes nothing", {&FreeA}, {&FreeB}, {"a"}},
        {"member of a target by target", {Call(&t1, &Target::Hit), Call(&t2, &Target::Hit)},
         {Call(&t1, &Target::Hit)}, {"t2"}},
        {"registered lambda by any copy", {lambda, &FreeA}, {Call(lambda)}, {"a"}},
        {"a fresh registration of the same lambda is another entry", {lambda}, {Call::Make([] {})}, {"l"}},
        {"empty callables are neither added nor removed", {Call(), &FreeA}, {Call()}, {"a"}},
        {"removing everything", {&FreeA, &FreeB}, {&FreeB, &FreeA}, {}},
    };
    for (const Case& c : cases) {
        ListenerList<void()> list;
        for (const Call& e : c.added) list = list.Added(e);
        // Removals are applied one by one, in order. From A, B, A, B, removing A drops the third
        // entry and leaves a, b, b; dropping the first would have left b, a, b.
        for (const Call& e : c.removed) list = list.Removed(e);
        EXPECT_EQ(Run(list), c.calls) << c.what;
        EXPECT_EQ(list.Count(), c.calls.size()) << c.what;
        EXPECT_EQ(list.IsEmpty(), c.calls.empty()) << c.what;
    }
}

TEST_F(ListenerListTest, ChangesLeaveTheOriginalListAlone) {
    ListenerList<void()> original = ListenerList<void()>().Added(&FreeA);
    ListenerList<void()> grown = original.Added(&FreeB);
    ListenerList<void()> shrunk = grown.Removed(&FreeA);
    EXPECT_EQ(Run(original), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Run(grown), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Run(shrunk), (std::vector<std::string>{"b"}));
}

// Changes in place must never reach a copy that shares the storage, nor a call
// that is walking it.
TEST_F(ListenerListTest, InPlaceChangesNeverReachACopyOrARunningCall) {
    ListenerList<void()> list;
    list.Add(&FreeA);
    const ListenerList<void()> copy = list;
    list.Add(&FreeB);
    list.Remove(&FreeA);
    EXPECT_EQ(Run(copy), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Run(list), (std::vector<std::string>{"b"}));

    Call growsItself = Call::Make([&] {
        g_log->push_back("grow");
        for (int i = 0; i < 100; ++i) list.Add(&FreeA); // would reallocate under the call
    });
    list.Add(growsItself);
    list.Add(&FreeB);
    EXPECT_EQ(Run(list), (std::vector<std::string>{"b", "grow", "b"}));
    // Three entries stood before the call and a hundred were added during it. The log above has
    // only three lines, so none of the new ones ran in that call.
    EXPECT_EQ(list.Count(), 103u);
}

// The slot that holds the list is replaced from inside the call: the running call
// must go on with the list it started with (and must not read freed storage).
TEST_F(ListenerListTest, ACallRunsOnTheListAsItWasWhenItBegan) {
    ListenerList<void()> slot;
    Call clearer = Call::Make([&] {
        g_log->push_back("clear");
        // This drops the slot's hold on the list whose entry is executing, so the running call has
        // to keep that list alive itself.
        slot = {};
    });
    Call adder = Call::Make([&] {
        g_log->push_back("add");
        // The clearer has already emptied the slot by now, so this leaves FreeB as its only entry.
        slot = slot.Added(&FreeB);
    });
    slot = slot.Added(clearer).Added(&FreeA).Added(adder).Added(&FreeA);

    log.clear();
    slot();
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "a", "add", "a"}));
    EXPECT_EQ(Run(slot), (std::vector<std::string>{"b"}));
}

TEST_F(ListenerListTest, TheLastEntryGivesTheResult) {
    using Tryer = Platform::Callable<bool(int)>;
    int seen = 0;
    Tryer no = Tryer::Make([&](int v) { seen += v; return false; });
    Tryer yes = Tryer::Make([&](int v) { seen += v; return true; });

    EXPECT_FALSE(ListenerList<bool(int)>()(1)) << "empty list gives the value-initialised result";
    EXPECT_TRUE((ListenerList<bool(int)>{no, yes})(2));
    // The results are not combined: yes returns true first, but the later no decides.
    EXPECT_FALSE((ListenerList<bool(int)>{yes, no})(3));
    EXPECT_EQ(seen, 2 * 2 + 2 * 3) << "every entry is called, with the same argument";
}

TEST_F(ListenerListTest, AFailureEndsTheCall) {
    Call thrower = Call::Make([] { throw std::runtime_error("listener failed"); });
    ListenerList<void()> list{&FreeA, thrower, &FreeB};
    log.clear();
    EXPECT_THROW(list(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}
