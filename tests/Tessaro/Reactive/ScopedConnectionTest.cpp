// Plain callables as listeners on every primitive, removed by the handle they
// return or by a connection going out of scope, even after the primitive itself.
#include "Tessaro/Reactive/Activity.h"
#include "Tessaro/Reactive/Attempt.h"
#include "Tessaro/Reactive/Message.h"
#include "Tessaro/Reactive/Value.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {
int g_freeCalls = 0;
void FreeListener(int) { ++g_freeCalls; }
} // namespace

TEST(PlainListeners, ALambdaIsTakenAsItIsAndRemovedByItsHandle) {
    Value<int> value(0);
    int heard = 0;
    auto handle = value.AddChangeListener([&](int v) { heard = v; });
    value.Set(3);
    EXPECT_EQ(heard, 3);
    value.RemoveChangeListener(handle);
    value.Set(4);
    EXPECT_EQ(heard, 3);

    // A free function keeps its own identity: removed by naming it again.
    g_freeCalls = 0;
    value.AddChangeListener(&FreeListener);
    value.Set(5);
    value.RemoveChangeListener(&FreeListener);
    value.Set(6);
    EXPECT_EQ(g_freeCalls, 1);

    Message<int, int> message;
    int sum = 0;
    auto sender = message.AddListener([&](int a, int b) { sum += a + b; });
    message.Send(1, 2);
    message.RemoveListener(sender);
    message.Send(10, 20);
    EXPECT_EQ(sum, 3);
}

TEST(ScopedConnection, RemovesItsListenerAtScopeEndOnEveryPrimitive) {
    int told = 0;
    Value<int> value(0);
    Message<> message;
    Attempt<int> attempt;
    attempt.SetTryer(Attempt<int>::GenericTryerDelegate::Make([](int) { return true; }));
    Activity<> activity;
    {
        auto a = value.Connect([&](int) { ++told; });
        auto b = message.Connect([&] { ++told; });
        auto c = attempt.Connect([&](int) { ++told; });
        auto d = activity.ConnectStart([&] { ++told; });
        auto e = activity.ConnectStop([&] { ++told; });
        value.Set(1);
        message.Send();
        attempt.Try(1);
        activity.ForceStart();
        activity.ForceStop();
        EXPECT_EQ(told, 5);
    }
    value.Set(2);
    message.Send();
    attempt.Try(2);
    activity.ForceStart();
    activity.ForceStop();
    EXPECT_EQ(told, 5);
}

TEST(ScopedConnection, MovedReleasedAndOutlivedConnections) {
    Value<int> value(0);
    int told = 0;
    Tessaro::ScopedConnection kept;
    {
        Tessaro::ScopedConnection moved = value.Connect([&](int) { ++told; });
        kept = std::move(moved); // the moved-from one removes nothing when it ends
    }
    value.Set(1);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(kept.IsConnected());
    kept.Disconnect();
    EXPECT_FALSE(kept.IsConnected());
    value.Set(2);
    EXPECT_EQ(told, 1);

    value.Connect([&](int) { ++told; }).Release(); // stays for good
    value.Set(3);
    EXPECT_EQ(told, 2);

    // The value goes first: the connection must not touch it afterwards.
    auto gone = std::make_unique<Value<int>>(0);
    std::optional<Tessaro::ScopedConnection> outlived(gone->Connect([&](int) { ++told; }));
    gone.reset();
    EXPECT_FALSE(outlived->IsConnected());
    outlived.reset();

    // A copy of a value is a value of its own: the original's connection leaves the copy alone.
    Value<int> original(0);
    std::optional<Tessaro::ScopedConnection> onOriginal(original.Connect([&](int) { ++told; }));
    Value<int> copy = original;
    onOriginal.reset();
    told = 0;
    original.Set(7);
    copy.Set(7);
    EXPECT_EQ(told, 1);
}
