/*
 * Checks how a message delivers to its listeners: the order, repeated registration, changes made
 * during a send, argument passing, failures and the recorded time of the last delivery. Listeners
 * write to vectors or locals that the tests compare afterwards. The engine clock is shared by the
 * whole program, so the fixture resets it around each test, and tests that look at the time set it
 * before sending.
 */
#include "Tessaro/Reactive/Message.h"

#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using Platform::Time;

namespace {
class MessageTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    // Starts the clock afresh before its single frame, so the time reads exactly the given seconds
    // whatever an earlier call had set.
    void SetEngineTime(float seconds) {
        Time::Reset();
        Time::BeginFrame(seconds);
    }
    // The text is copied into the listener but the fixture is captured by pointer, so the listener
    // must not be called after the test ends.
    Message<>::Listener Note(std::string text) {
        return Message<>::Listener::Make([this, text] { events.push_back(text); });
    }
    std::vector<std::string> events;
};
} // namespace

TEST_F(MessageTest, SendReachesListenersInOrderAndRecordsTheTime) {
    Message<> message;
    SetEngineTime(1.0f);
    message.Send();
    EXPECT_EQ(message.LastCallTime(), 0.0f) << "no listener, no time";

    // Starts at a value no clock reading gives, so a listener that never ran cannot pass for one
    // that saw time 0.
    float seen = -1.0f;
    message.AddListener(Note("a"));
    message.AddListener(Message<>::Listener::Make([&] { seen = message.LastCallTime(); }));
    message.AddListener(Note("b"));
    SetEngineTime(2.0f);
    message.Send();
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seen, 2.0f) << "the time is written before the listeners run";

    message.Clear();
    events.clear();
    SetEngineTime(3.0f);
    message.Send();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(message.LastCallTime(), 2.0f) << "Clear leaves the last delivery's time";
}

TEST_F(MessageTest, RegisteringTwiceDeliversTwice) {
    Message<int> message;
    std::vector<int> received;
    Message<int>::Listener listener = Message<int>::Listener::Make([&](int v) { received.push_back(v); });
    message.AddListener(listener);
    message.AddListener(listener);
    message.Send(4);
    message.RemoveListener(listener);
    message.Send(5);
    message.RemoveListener(listener);
    message.RemoveListener(listener); // no longer there
    message.Send(6);
    // The 4 reaches both registrations, the 5 the one left after the first removal, and the 6
    // nobody.
    EXPECT_EQ(received, (std::vector<int>{4, 4, 5}));
}

TEST_F(MessageTest, ChangesDuringASendCountFromTheNextOne) {
    Message<> message;
    // Kept in a variable so that each send registers the same listener again. After two sends the
    // message holds the adder and two copies of it.
    Message<>::Listener late = Note("late");
    message.AddListener(Message<>::Listener::Make([&] {
        events.push_back("adder");
        message.AddListener(late);
    }));
    message.Send();
    EXPECT_EQ(events, (std::vector<std::string>{"adder"}));
    events.clear();
    message.Send();
    EXPECT_EQ(events, (std::vector<std::string>{"adder", "late"})) << "the second late joins the third send";

    Message<> cleared;
    cleared.AddListener(Message<>::Listener::Make([&] {
        events.push_back("clearer");
        // The running send still reaches the listener after this one; the clearing shows only in
        // the next send.
        cleared.Clear();
    }));
    cleared.AddListener(Note("after"));
    events.clear();
    cleared.Send();
    EXPECT_EQ(events, (std::vector<std::string>{"clearer", "after"}));
    events.clear();
    cleared.Send();
    EXPECT_TRUE(events.empty());
}

TEST_F(MessageTest, ThreeArgumentsArriveInTheOrderGiven) {
    Message<int, std::string, float> message;
    std::vector<std::tuple<int, std::string, float>> received;
    auto listener = Message<int, std::string, float>::Listener::Make(
        [&](int a, std::string b, float c) { received.emplace_back(a, b, c); });
    message.AddListener(listener);
    // The second registration shows that the first listener, which takes its string by value, did
    // not use up the argument: both must receive "two".
    message.AddListener(listener);
    message.Send(1, "two", 3.0f);
    using Row = std::tuple<int, std::string, float>;
    EXPECT_EQ(received, (std::vector<Row>{Row{1, "two", 3.0f}, Row{1, "two", 3.0f}}));

    Message<std::string, int> pair;
    std::string text;
    pair.AddListener(Message<std::string, int>::Listener::Make([&](std::string s, int n) { text = s + std::to_string(n); }));
    pair.Send("x", 9);
    EXPECT_EQ(text, "x9");
}

TEST_F(MessageTest, AFailingListenerStopsTheRestAfterTheTimeWasWritten) {
    Message<> message;
    message.AddListener(Note("first"));
    message.AddListener(Message<>::Listener::Make([] { throw std::runtime_error("listener"); }));
    message.AddListener(Note("after"));
    SetEngineTime(5.0f);
    EXPECT_THROW(message.Send(), std::runtime_error);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    EXPECT_EQ(message.LastCallTime(), 5.0f);
}
