/*
 * Checks an observable value: what each kind of assignment stores, which value it remembers as the
 * previous one, and which listeners it tells. An assignment goes through the filter, if there is
 * one, and then to the listeners, which an ordinary Set tells only when the filtered result
 * differs from the value held. The later tests fix what "differs" means for pointers, optionals,
 * floating-point numbers, text and engine handles, and how Is treats absent values differently
 * from that check. Observed supplies the recording listener for those that look at the full
 * history.
 */
#include "Tessaro/Reactive/Value.h"

#include "Platform/Scene/Engine.h"
#include "Platform/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// A value with a listener that records everything it is told.
template <class T>
struct Observed {
    Value<T> value;
    std::vector<T> told;
    // The listener is added after the value is built, so the initial value is not in told. It
    // captures this, so an Observed has to stay where it was constructed: a copy's listener would
    // still write to the first object's told.
    explicit Observed(T initial) : value(initial) {
        value.AddChangeListener(Value<T>::ChangeListener::Make([this](T v) { told.push_back(v); }));
    }
    // For tests that begin with the type's own default, such as a null pointer, an empty optional
    // or an empty text.
    Observed() {
        value.AddChangeListener(Value<T>::ChangeListener::Make([this](T v) { told.push_back(v); }));
    }
};
} // namespace

TEST(Value, AssignmentsAndWhoIsTold) {
    Observed<int> o(5);
    EXPECT_EQ(o.value.CurrentValue(), 5);
    EXPECT_EQ(o.value.PreviousValue(), 5);

    enum class Op { Set, Force, Quiet };
    // The steps run on one value, so each row starts from the state the row before it left, and
    // told keeps growing instead of starting over.
    struct Step {
        Op op;
        int value;
        std::vector<int> told; // everything told so far
        int previous;
    };
    // The previous value is whatever was held just before the assignment, told or not. After the
    // quiet 9 it is 7; setting 9 again moves it to 9 without telling anybody; setting 1 then tells
    // 1 and keeps 9 as the previous value.
    const Step steps[] = {
        {Op::Set, 5, {}, 5},
        {Op::Set, 7, {7}, 5},
        {Op::Set, 7, {7}, 7},      // equal: nobody told, but previous moves on
        {Op::Force, 7, {7, 7}, 7}, // always told
        {Op::Quiet, 9, {7, 7}, 7}, // never told
        {Op::Set, 9, {7, 7}, 9},
        {Op::Set, 1, {7, 7, 1}, 9},
    };
    for (const Step& s : steps) {
        switch (s.op) {
        case Op::Set: o.value.Set(s.value); break;
        case Op::Force: o.value.SetAndForceUpdate(s.value); break;
        case Op::Quiet: o.value.SetAndDontUpdate(s.value); break;
        }
        EXPECT_EQ(o.value.Get(), s.value);
        EXPECT_EQ(o.value.CurrentValue(), s.value);
        EXPECT_EQ(o.value.GetPreviousValue(), s.previous);
        EXPECT_EQ(o.told, s.told);
    }
    EXPECT_TRUE(o.value.Is(1));
    EXPECT_FALSE(o.value.Is(9));
}

TEST(Value, FiltersRunBeforeListenersOnEveryAssignment) {
    Observed<int> clamped(0);
    clamped.value.SetFilter(Value<int>::Filter::Make([](int, int v) { return v > 10 ? 10 : v; }));
    clamped.value.Set(15);
    EXPECT_EQ(clamped.value.Get(), 10);
    clamped.value.SetAndDontUpdate(20);
    EXPECT_EQ(clamped.value.Get(), 10) << "the quiet assignment is filtered too";
    // The comparison uses the filtered result: 12 becomes 10, which is already held, so told still
    // has only the 10 from the first Set.
    clamped.value.Set(12);
    EXPECT_EQ(clamped.told, (std::vector<int>{10})) << "10 -> 10 is no change";

    Observed<int> vetoed(3);
    std::vector<std::pair<int, int>> filterSaw;
    vetoed.value.SetFilter(Value<int>::Filter::Make([&](int previous, int incoming) {
        filterSaw.emplace_back(previous, incoming);
        // Returning the previous value turns the filter into a veto. A plain Set then finds no
        // change and stays silent, while the forced one still tells the listeners, with the
        // retained 3.
        return previous;
    }));
    vetoed.value.Set(8);
    EXPECT_EQ(vetoed.value.Get(), 3);
    EXPECT_EQ(vetoed.value.PreviousValue(), 3);
    EXPECT_TRUE(vetoed.told.empty());
    vetoed.value.SetAndForceUpdate(8);
    EXPECT_EQ(vetoed.told, (std::vector<int>{3})) << "listeners get the filtered value";
    EXPECT_EQ(filterSaw, (std::vector<std::pair<int, int>>{{3, 8}, {3, 8}})) << "(previous, new) in this order";

    vetoed.value.SetFilter(Value<int>::Filter());
    vetoed.value.Set(8);
    EXPECT_EQ(vetoed.value.Get(), 8) << "an empty filter removes it";
}

TEST(Value, AFailingFilterLeavesTheUnfilteredValue) {
    Observed<int> o(1);
    o.value.SetFilter(Value<int>::Filter::Make([](int, int) -> int { throw std::runtime_error("filter"); }));
    EXPECT_THROW(o.value.Set(2), std::runtime_error);
    EXPECT_EQ(o.value.PreviousValue(), 1);
    // The incoming value is in place before the filter runs, so a filter that throws leaves 2
    // stored and unfiltered. The exception reaches the caller before any listener is told.
    EXPECT_EQ(o.value.Get(), 2);
    EXPECT_TRUE(o.told.empty());
}

TEST(Value, AFailingListenerStopsTheRestButKeepsTheAssignment) {
    Value<int> value(0);
    std::vector<int> after;
    value.AddChangeListener(Value<int>::ChangeListener::Make([](int) { throw std::runtime_error("listener"); }));
    value.AddChangeListener(Value<int>::ChangeListener::Make([&](int v) { after.push_back(v); }));
    EXPECT_THROW(value.Set(4), std::runtime_error);
    EXPECT_TRUE(after.empty());
    // Listeners run after the value and its previous value are written, so an exception from one
    // of them does not roll the assignment back.
    EXPECT_EQ(value.Get(), 4);
    EXPECT_EQ(value.PreviousValue(), 0);
}

TEST(Value, ListenersOfOneAssignmentAllReceiveTheSameValue) {
    Value<int> value(0);
    std::vector<int> told;
    value.AddChangeListener(Value<int>::ChangeListener::Make([&](int v) {
        told.push_back(v);
        // The inner Set runs to its end inside the outer one: the first listener logs 1, the
        // nested assignment logs 2 and 200, then the outer one goes on with its own 1 and logs
        // 100, although the value is already 2. The condition on v stops the recursion.
        if (v == 1) value.Set(2); // re-entrant assignment
    }));
    value.AddChangeListener(Value<int>::ChangeListener::Make([&](int v) { told.push_back(v * 100); }));
    value.Set(1);
    EXPECT_EQ(told, (std::vector<int>{1, 2, 200, 100}));
    EXPECT_EQ(value.Get(), 2);
}

TEST(Value, NullValuesOfPointerAndOptionalTypes) {
    auto first = std::make_shared<int>(1);
    auto twin = std::make_shared<int>(1); // equal content, another object

    Observed<std::shared_ptr<int>> pointer;
    EXPECT_EQ(pointer.value.Get(), nullptr);
    EXPECT_FALSE(pointer.value.Is(nullptr)) << "null equals nothing, not even null";
    pointer.value.Set(nullptr);
    // The change check and Is answer differently for null: here null equals null, so nobody is
    // told, while Is(nullptr) above is false.
    EXPECT_TRUE(pointer.told.empty()) << "null to null is no change";
    pointer.value.Set(first);
    pointer.value.Set(first);
    pointer.value.Set(twin);
    pointer.value.Set(nullptr);
    EXPECT_EQ(pointer.told, (std::vector<std::shared_ptr<int>>{first, twin, nullptr})) << "pointers compare by identity";
    EXPECT_FALSE(pointer.value.Is(nullptr));

    int a = 0;
    Observed<int*> raw;
    raw.value.Set(&a);
    EXPECT_TRUE(raw.value.Is(&a));
    EXPECT_EQ(raw.told.size(), 1u);

    Observed<std::optional<int>> optional;
    optional.value.Set(std::nullopt);
    optional.value.Set(3);
    optional.value.Set(3);
    optional.value.Set(std::nullopt);
    // The value starts out empty, so the first nullopt is no change; then 3 is told once, its
    // repeat is not, and the return to empty is told.
    EXPECT_EQ(optional.told, (std::vector<std::optional<int>>{3, std::nullopt}));
    EXPECT_FALSE(optional.value.Is(std::nullopt));
    optional.value.Set(4);
    EXPECT_TRUE(optional.value.Is(4));
}

TEST(Value, FloatingPointEquality) {
    // NaN compares unequal to itself under ==, so a plain comparison would tell listeners at every
    // repeated NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Observed<float> o(nan);
    o.value.Set(nan);
    EXPECT_TRUE(o.told.empty()) << "NaN to NaN is no change";
    EXPECT_TRUE(o.value.Is(nan));
    o.value.Set(0.0f);
    o.value.Set(-0.0f);
    EXPECT_EQ(o.told.size(), 1u) << "0 and -0 are equal";
    EXPECT_FALSE(o.value.Is(nan));

    // The NaN rule also holds for a number inside an optional.
    Observed<std::optional<double>> optional(std::nan(""));
    optional.value.Set(std::nan(""));
    EXPECT_TRUE(optional.told.empty());
}

TEST(Value, TextIsAPlainValueAndNeverNull) {
    Observed<std::string> text;
    text.value.Set("");
    text.value.Set("a");
    text.value.Set("a");
    text.value.Set("");
    EXPECT_EQ(text.told, (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(text.value.Is("")) << "an empty text is a value, not an absent one";
}

TEST(Value, AnEngineHandleIsNullOnceItsObjectIsDestroyed) {
    using namespace Platform;
    // The engine's objects are global state, so the test resets them before it starts and again at
    // the end.
    Engine::Reset();
    GameObject& object = GameObject::Create("watched");
    Ref<GameObject> handle(object);
    Observed<Ref<GameObject>> watched;
    watched.value.Set(handle);
    EXPECT_TRUE(watched.value.Is(handle));
    Engine::Destroy(object);
    // The stored handle was not reassigned; destroying the object alone changes the answer.
    EXPECT_FALSE(watched.value.Is(handle)) << "a destroyed object counts as absent";
    watched.value.Set(Ref<GameObject>());
    EXPECT_EQ(watched.told.size(), 1u) << "absent to absent is no change";
    Engine::Reset();
}

TEST(Value, WithoutListenersSetOnlyAssigns) {
    Value<std::string> value;
    EXPECT_EQ(value.Get(), "");
    // The filter works without listeners too, and it marks each stored text with one "!", which
    // shows it ran once per assignment.
    value.SetFilter(Value<std::string>::Filter::Make([](std::string, std::string v) { return v + "!"; }));
    value.Set("hi");
    EXPECT_EQ(value.Get(), "hi!");
    EXPECT_EQ(value.PreviousValue(), "");

    Value<std::string>::ChangeListener listener = Value<std::string>::ChangeListener::Make([](std::string) {
        // Reports a failure only if the listener is called, so the removal is proved by the Set
        // below staying silent.
        ADD_FAILURE() << "removed listener told";
    });
    value.AddChangeListener(listener);
    value.RemoveChangeListener(listener);
    value.Set("again");
    EXPECT_EQ(value.Get(), "again!");
}
