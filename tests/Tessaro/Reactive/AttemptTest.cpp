/*
 * Checks an attempt, a one-shot action without a state: a try asks its tryer, passes the arguments
 * on to the listeners if the answer is yes, and then records the engine time. Without a tryer the
 * try fails quietly. The tests follow that order by recording calls and by setting the clock by
 * hand, and they reset the clock around themselves because it is shared.
 */
#include "Tessaro/Reactive/Attempt.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Platform::Time;

namespace {
class AttemptTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    void SetEngineTime(float seconds) {
        Time::Reset();
        Time::BeginFrame(seconds);
    }
    std::vector<std::string> events;
};
} // namespace

TEST_F(AttemptTest, WithoutTryerATryFailsSilently) {
    Platform::LogCapture capture;
    Attempt<> attempt;
    bool told = false;
    attempt.AddListener(Attempt<>::Listener::Make([&] { told = true; }));
    EXPECT_EQ(attempt.LastExecutionTime(), 0.0f);
    EXPECT_FALSE(attempt.Try());
    attempt.SetTryer(TryerDelegate::Make([] { return true; }));
    // Were the agreeing tryer still in place, the next try would succeed and tell the listener.
    // Unlike an activity's start, a try without a tryer logs no warning.
    attempt.SetTryer(TryerDelegate()); // removes it again
    EXPECT_FALSE(attempt.Try());
    EXPECT_FALSE(told);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AttemptTest, TheTryerDecidesAndTheTimeFollowsListeners) {
    Attempt<int> attempt;
    attempt.SetTryer(Attempt<int>::GenericTryerDelegate::Make([](int v) { return v > 0; }));
    // A clock other than 0 makes an unwritten time distinguishable from a written one.
    SetEngineTime(1.0f);
    EXPECT_TRUE(attempt.Try(1));
    EXPECT_EQ(attempt.LastExecutionTime(), 0.0f) << "a success without listeners records nothing";

    std::vector<int> received;
    attempt.AddListener(Attempt<int>::Listener::Make([&](int v) { received.push_back(v); }));
    EXPECT_FALSE(attempt.Try(-1));
    EXPECT_TRUE(received.empty()) << "a refused try tells nobody";
    SetEngineTime(2.0f);
    EXPECT_TRUE(attempt.Try(7));
    EXPECT_EQ(received, (std::vector<int>{7}));
    EXPECT_EQ(attempt.LastExecutionTime(), 2.0f);
}

TEST_F(AttemptTest, ListenersReceiveTheTryersTwoArgumentsInOrder) {
    using Form = Attempt<std::string, int>;
    Form attempt;
    std::vector<std::pair<std::string, int>> tryerSaw, listenerSaw;
    attempt.SetTryer(Form::GenericTryerDelegate::Make([&](std::string a, int b) {
        tryerSaw.emplace_back(a, b);
        return true;
    }));
    Form::Listener listener = Form::Listener::Make([&](std::string a, int b) { listenerSaw.emplace_back(a, b); });
    attempt.AddListener(listener);
    attempt.AddListener(listener);

    EXPECT_TRUE(attempt.Try("first", 2));
    EXPECT_EQ(tryerSaw, (std::vector<std::pair<std::string, int>>{{"first", 2}}));
    EXPECT_EQ(listenerSaw, (std::vector<std::pair<std::string, int>>{{"first", 2}, {"first", 2}}))
        << "a listener added twice is told twice";

    listenerSaw.clear();
    // Takes out one of the two registrations, so the next try is told once and not twice.
    attempt.RemoveListener(listener);
    EXPECT_TRUE(attempt.Try("second", 3));
    EXPECT_EQ(listenerSaw, (std::vector<std::pair<std::string, int>>{{"second", 3}}));
}

TEST_F(AttemptTest, ATryerListRunsWholeAndItsLastAnswerDecides) {
    auto answer = [this](std::string name, bool result) {
        return TryerDelegate::Make([this, name, result] {
            events.push_back(name);
            return result;
        });
    };
    struct Case {
        std::vector<bool> answers;
        bool result;
    };
    const Case cases[] = {
        {{false, true}, true},
        {{true, false}, false},
        {{false, false, true}, true},
    };
    for (const Case& c : cases) {
        Attempt<> attempt;
        Attempt<>::TryerList tryers;
        // Added returns the extended list, so its result has to be assigned back.
        for (size_t i = 0; i < c.answers.size(); ++i) tryers = tryers.Added(answer(std::to_string(i), c.answers[i]));
        attempt.SetTryer(tryers);
        events.clear();
        // The mixed answers tell the rules apart: {true, false} fails, so one agreement is not
        // enough, and {false, true} succeeds, so a refusal does not end the matter.
        EXPECT_EQ(attempt.Try(), c.result);
        EXPECT_EQ(events.size(), c.answers.size()) << "every tryer of the list is asked";
    }
}

TEST_F(AttemptTest, ListenersAreTakenAfterTheTryerAnswered) {
    Attempt<> attempt;
    Attempt<>::Listener late = Attempt<>::Listener::Make([this] { events.push_back("late"); });
    // The tryer adds a listener while deciding, and that listener is told in the same try. Reading
    // the list before asking the tryer would miss it.
    attempt.SetTryer(TryerDelegate::Make([&] {
        attempt.AddListener(late);
        return true;
    }));
    EXPECT_TRUE(attempt.Try());
    EXPECT_EQ(events, (std::vector<std::string>{"late"}));
}

TEST_F(AttemptTest, FailuresInCallbacksPassThrough) {
    Attempt<> attempt;
    attempt.AddListener(Attempt<>::Listener::Make([this] { events.push_back("first"); }));
    attempt.SetTryer(TryerDelegate::Make([]() -> bool { throw std::runtime_error("tryer"); }));
    EXPECT_THROW(attempt.Try(), std::runtime_error);
    EXPECT_TRUE(events.empty());

    attempt.SetTryer(TryerDelegate::Make([] { return true; }));
    // Placed between two recording listeners: "first" is written and "after" is not, so a throw
    // ends the round of listeners.
    attempt.AddListener(Attempt<>::Listener::Make([] { throw std::logic_error("listener"); }));
    attempt.AddListener(Attempt<>::Listener::Make([this] { events.push_back("after"); }));
    SetEngineTime(4.0f);
    EXPECT_THROW(attempt.Try(), std::logic_error);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    // The time is written after the listeners, so a throw among them leaves it at 0 although the
    // clock stands at 4.0.
    EXPECT_EQ(attempt.LastExecutionTime(), 0.0f);
}
