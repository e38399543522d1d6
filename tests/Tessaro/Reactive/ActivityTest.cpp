/*
 * Checks how an activity goes between inactive and active. A try asks the tryers and a forced call
 * skips them; then the state changes, the listeners run and the engine time is recorded, in that
 * order. The fixture gathers the traces of tryers and listeners in one list and captures log
 * lines, so the tests can compare both order and silence. Engine time is shared by the whole
 * process, so it is reset around the tests and set by hand within them. The typed form also stores
 * a parameter, and the last test registers listeners from several threads at once.
 */
#include "Tessaro/Reactive/Activity.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Time;
using Listener = Platform::Callable<void()>;

namespace {
// Compared as a whole string, so a change of wording in the activity has to be made here too.
const char* const kWarning =
    "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can start, it won't start).";

// Engine time moves only when the frame loop says so; tests set it by hand.
void SetEngineTime(float seconds) {
    // Starting from a reset makes the argument an absolute time: 1.5 followed by 2.5 gives 2.5.
    Time::Reset();
    Time::BeginFrame(seconds);
}

// Callbacks built by Note and Answer hold a pointer to the fixture, so they must not be called
// after the test has ended.
class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // Listeners and tryers that write what happened into `events`.
    Listener Note(std::string text) {
        return Listener::Make([this, text] { events.push_back(text); });
    }
    // The name is written before the answer is returned, so `events` shows which tryers were
    // asked, refusing ones included.
    TryerDelegate Answer(std::string name, bool answer) {
        return TryerDelegate::Make([this, name, answer] {
            events.push_back(name);
            return answer;
        });
    }
    // Counts from the last Clear of the capture, or from the start of the test if there was none.
    size_t Warnings() const { return capture.Lines(LogLevel::Warning).size(); }

    LogCapture capture;
    std::vector<std::string> events;
};
} // namespace

// Before any start the typed form holds a value-initialized parameter: 0 for an int, an empty
// string for text.
TEST_F(ActivityTest, NewActivityIsInactiveWithNoTimes) {
    Activity<> plain;
    EXPECT_FALSE(plain.IsActive());
    EXPECT_EQ(plain.LastStartTime(), 0.0f);
    EXPECT_EQ(plain.LastEndTime(), 0.0f);
    Activity<int> number;
    EXPECT_EQ(number.Parameter(), 0);
    Activity<std::string> text;
    EXPECT_EQ(text.Parameter(), "");
}

// The state table, one row per case: where it starts, what is asked, which tryers are set.
TEST_F(ActivityTest, TransitionsFollowTheStateTable) {
    // The bypass forms let a start run on an activity that is already active. Without bypass such
    // a start ends before the tryers are looked at, which is why that row expects no warning even
    // though no tryer is set.
    enum class Op { TryStart, TryStartBypass, ForceStart, ForceStartBypass, TryStop, ForceStop };
    enum class Tryers { None, Agree, Refuse };
    struct Case {
        const char* what;
        bool startActive;
        Op op;
        Tryers tryers;
        // A forced operation leaves the local `result` at false, so its row says false even where
        // the state changes.
        bool result; // for the Try operations
        bool endActive;
        int startsTold;
        int stopsTold;
        size_t warnings;
    };
    const Case cases[] = {
        {"inactive, start without tryer", false, Op::TryStart, Tryers::None, false, false, 0, 0, 1},
        {"inactive, start refused", false, Op::TryStart, Tryers::Refuse, false, false, 0, 0, 0},
        {"inactive, start agreed", false, Op::TryStart, Tryers::Agree, true, true, 1, 0, 0},
        {"inactive, forced start without tryer", false, Op::ForceStart, Tryers::None, false, true, 1, 0, 0},
        {"inactive, forced start ignores a refusing tryer", false, Op::ForceStart, Tryers::Refuse, false, true, 1, 0, 0},
        {"inactive, stop", false, Op::TryStop, Tryers::Agree, false, false, 0, 0, 0},
        {"inactive, forced stop", false, Op::ForceStop, Tryers::None, false, false, 0, 0, 0},
        {"active, start without bypass and without tryer: no warning", true, Op::TryStart, Tryers::None, false, true, 0, 0, 0},
        {"active, forced start without bypass", true, Op::ForceStart, Tryers::Agree, false, true, 0, 0, 0},
        {"active, bypass start without tryer", true, Op::TryStartBypass, Tryers::None, false, true, 0, 0, 1},
        {"active, bypass start refused", true, Op::TryStartBypass, Tryers::Refuse, false, true, 0, 0, 0},
        {"active, bypass start agreed restarts", true, Op::TryStartBypass, Tryers::Agree, true, true, 1, 0, 0},
        {"active, forced bypass start restarts", true, Op::ForceStartBypass, Tryers::Refuse, false, true, 1, 0, 0},
        {"active, stop without tryer: no warning", true, Op::TryStop, Tryers::None, false, true, 0, 0, 0},
        {"active, stop refused", true, Op::TryStop, Tryers::Refuse, false, true, 0, 0, 0},
        {"active, stop agreed", true, Op::TryStop, Tryers::Agree, true, false, 0, 1, 0},
        {"active, forced stop ignores a refusing tryer", true, Op::ForceStop, Tryers::Refuse, false, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        Activity<> activity;
        // Done before the listeners are attached, so this start does not count in `starts`. It is
        // forced because no tryer is set yet.
        if (c.startActive) activity.ForceStart();
        int starts = 0, stops = 0;
        activity.AddStartListener(Listener::Make([&] { ++starts; }));
        activity.AddStopListener(Listener::Make([&] { ++stops; }));
        // One tryer serves both starting and stopping; with None the activity keeps none at all,
        // which differs from one that refuses.
        if (c.tryers != Tryers::None) {
            TryerDelegate tryer = TryerDelegate::Make([answer = c.tryers == Tryers::Agree] { return answer; });
            activity.SetStartTryer(tryer);
            activity.SetStopTryer(tryer);
        }
        // Drops whatever the preparation logged, so the count covers the operation under test
        // alone.
        capture.Clear();

        bool result = false;
        switch (c.op) {
        case Op::TryStart: result = activity.TryStart(); break;
        case Op::TryStartBypass: result = activity.TryStart(true); break;
        case Op::ForceStart: activity.ForceStart(); break;
        case Op::ForceStartBypass: activity.ForceStart(true); break;
        case Op::TryStop: result = activity.TryStop(); break;
        case Op::ForceStop: activity.ForceStop(); break;
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(activity.IsActive(), c.endActive) << c.what;
        EXPECT_EQ(starts, c.startsTold) << c.what;
        EXPECT_EQ(stops, c.stopsTold) << c.what;
        EXPECT_EQ(Warnings(), c.warnings) << c.what;
        if (c.warnings > 0) {
            EXPECT_EQ(capture.Lines(LogLevel::Warning).front(), kWarning) << c.what;
        }
    }
}

// The warning is not limited to the first failure: four starts without a usable tryer must give
// four lines.
TEST_F(ActivityTest, TheWarningIsWrittenOnEveryStartWithoutTryer) {
    Activity<> activity;
    EXPECT_FALSE(activity.TryStart());
    EXPECT_FALSE(activity.TryStart());
    EXPECT_EQ(Warnings(), 2u);
    // Setting an empty tryer list is the same as having none.
    activity.SetStartTryer(TryerDelegate());
    EXPECT_FALSE(activity.TryStart());
    activity.SetStartTryer(Activity<>::TryerList{});
    EXPECT_FALSE(activity.TryStart());
    EXPECT_EQ(Warnings(), 4u);
}

TEST_F(ActivityTest, ApprovalStopsAtTheFirstRefusal) {
    Activity<> activity;
    // B refuses, so C is not asked and leaves no trace. An Attempt treats a list differently: it
    // asks the whole list and takes the last answer.
    activity.SetStartTryer({Answer("A", true), Answer("B", false), Answer("C", true)});
    EXPECT_FALSE(activity.TryStart());
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B"}));

    events.clear();
    activity.SetStartTryer({Answer("A", true), Answer("C", true)});
    EXPECT_TRUE(activity.TryStart());
    EXPECT_EQ(events, (std::vector<std::string>{"A", "C"}));

    // A later refusal is not overridden by a later agreement, for stops too.
    events.clear();
    activity.SetStopTryer({Answer("X", false), Answer("Y", true)});
    EXPECT_FALSE(activity.TryStop());
    EXPECT_EQ(events, (std::vector<std::string>{"X"}));
    EXPECT_TRUE(activity.IsActive());
}

TEST_F(ActivityTest, TimesAreRecordedAfterListenersAndOnlyWhenThereWereAny) {
    Activity<> activity;
    // The clock stands at 1.5, so a recorded time of 0 proves that nothing was written, not that
    // it was written at time zero.
    SetEngineTime(1.5f);
    activity.ForceStart();
    activity.ForceStop();
    EXPECT_EQ(activity.LastStartTime(), 0.0f) << "no listener, no time";
    EXPECT_EQ(activity.LastEndTime(), 0.0f);

    // The initial values are the opposite of what the listeners should see, so a listener that did
    // not run is noticed.
    float seenStart = -1.0f, seenEnd = -1.0f;
    bool activeInStart = false, activeInStop = true;
    activity.AddStartListener(Listener::Make([&] {
        seenStart = activity.LastStartTime();
        activeInStart = activity.IsActive();
    }));
    activity.AddStopListener(Listener::Make([&] {
        seenEnd = activity.LastEndTime();
        activeInStop = activity.IsActive();
    }));
    activity.ForceStart();
    EXPECT_EQ(activity.LastStartTime(), 1.5f);
    EXPECT_EQ(seenStart, 0.0f) << "a listener still sees the previous start's time";
    EXPECT_TRUE(activeInStart);

    SetEngineTime(2.5f);
    activity.ForceStop();
    EXPECT_EQ(activity.LastEndTime(), 2.5f);
    EXPECT_EQ(seenEnd, 0.0f);
    EXPECT_FALSE(activeInStop);

    // A restart by bypass renews the start time and keeps the state.
    SetEngineTime(4.0f);
    // The tryer is needed for the two tries that follow. It is asked again for the restart, hence
    // two entries of "T" at the end.
    activity.SetStartTryer(Answer("T", true));
    EXPECT_TRUE(activity.TryStart());
    SetEngineTime(5.0f);
    EXPECT_TRUE(activity.TryStart(true));
    EXPECT_EQ(activity.LastStartTime(), 5.0f);
    EXPECT_TRUE(activity.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"T", "T"}));
}

namespace {
// A plain function can capture nothing, so its count lives in a global, which the test sets back
// to 0 before use.
int g_freeCalls = 0;
void CountingListener() { ++g_freeCalls; }
// A member listener is identified by its object and method, so a second Listener built from the
// same pair can remove the first.
struct Owner {
    int calls = 0;
    void OnStart() { ++calls; }
};
} // namespace

TEST_F(ActivityTest, ListenersAreRemovedByIdentity) {
    Activity<> activity;
    Owner owner;
    Listener lambda = Listener::Make([this] { events.push_back("lambda"); });
    g_freeCalls = 0;
    activity.AddStartListener(&CountingListener);
    activity.AddStartListener(&CountingListener);
    activity.AddStartListener(Listener(&owner, &Owner::OnStart));
    activity.AddStartListener(lambda);

    activity.ForceStart();
    EXPECT_EQ(g_freeCalls, 2) << "added twice, told twice";

    // One removal takes out one registration. Of the two, one remains, and the restart brings the
    // count from 2 to 3 rather than 4.
    activity.RemoveStartListener(&CountingListener);
    activity.RemoveStartListener(Listener(&owner, &Owner::OnStart));
    activity.RemoveStartListener(Listener::Make([] {})); // never added
    // Start and stop listeners are separate lists, so this leaves the start registration alone and
    // "lambda" is still written by both starts.
    activity.RemoveStopListener(lambda);                 // added to the other list
    activity.ForceStart(true);
    EXPECT_EQ(g_freeCalls, 3) << "one registration left";
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"lambda", "lambda"}));
}

TEST_F(ActivityTest, ListenersChangedDuringAStartCountFromTheNextOne) {
    Activity<> activity;
    Listener late = Note("late");
    Listener removed = Note("removed");
    // A running start walks the list as it was when it began. `removed` is therefore still told
    // this time, and `late` has to wait for the next start.
    activity.AddStartListener(Listener::Make([&] {
        events.push_back("first");
        activity.AddStartListener(late);
        activity.RemoveStartListener(removed);
    }));
    activity.AddStartListener(removed);

    activity.ForceStart();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "removed"}));
    events.clear();
    // The first listener adds `late` a second time during this start, yet it appears once, because
    // that new registration again counts from the following start.
    activity.ForceStart(true);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "late"}));
}

TEST_F(ActivityTest, AStartListenerThatStopsTheActivity) {
    Activity<> activity;
    activity.SetStartTryer(Answer("T", true));
    activity.AddStartListener(Listener::Make([&] {
        events.push_back("start");
        // The two clock values tell the writes apart: the stop inside the listener records 1.0,
        // and the outer start records 2.0 once its listeners have returned.
        SetEngineTime(1.0f);
        activity.ForceStop();
        SetEngineTime(2.0f);
    }));
    activity.AddStopListener(Note("stop"));

    // True means that the start was carried out, not that the activity is still active afterwards.
    // Here the end time even lies before the start time.
    EXPECT_TRUE(activity.TryStart());
    EXPECT_FALSE(activity.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"T", "start", "stop"}));
    EXPECT_EQ(activity.LastEndTime(), 1.0f) << "written inside the start";
    EXPECT_EQ(activity.LastStartTime(), 2.0f) << "the outer start still records its time";
}

TEST_F(ActivityTest, FailuresInCallbacksPassThrough) {
    Activity<> activity;
    SetEngineTime(3.0f);

    // The throwing tryer stands between two that agree, so "A" alone in the events shows that the
    // rest of the list is abandoned.
    activity.SetStartTryer({Answer("A", true),
                            TryerDelegate::Make([]() -> bool { throw std::runtime_error("tryer failed"); }),
                            Answer("C", true)});
    EXPECT_THROW(activity.TryStart(), std::runtime_error);
    EXPECT_FALSE(activity.IsActive()) << "a failing tryer leaves the state";
    EXPECT_EQ(events, (std::vector<std::string>{"A"}));

    events.clear();
    activity.AddStartListener(Listener::Make([] { throw std::logic_error("listener failed"); }));
    activity.AddStartListener(Note("after"));
    // A caller that catches this must not assume the activity is inactive. The state stays active,
    // the remaining listeners are skipped and no start time is written.
    EXPECT_THROW(activity.ForceStart(), std::logic_error);
    EXPECT_TRUE(activity.IsActive()) << "the state changed before the listeners ran";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(activity.LastStartTime(), 0.0f);
}

TEST_F(ActivityTest, ParameterOfTheTypedForm) {
    Activity<std::string> activity;
    std::vector<std::string> startSeen, stopSeen;
    // The tryer is handed the proposed parameter before it is stored, which is how a refusal can
    // leave the old value in place.
    activity.SetStartTryer(Activity<std::string>::ActivityTryerDelegate::Make([&](std::string p) {
        startSeen.push_back(p);
        return p != "refused";
    }));
    activity.SetStopTryer(Activity<std::string>::ActivityTryerDelegate::Make([&](std::string p) {
        stopSeen.push_back(p);
        return true;
    }));
    std::string inListener;
    activity.AddStartListener(Listener::Make([&] { inListener = activity.Parameter(); }));

    EXPECT_FALSE(activity.TryStart("refused"));
    EXPECT_EQ(activity.Parameter(), "") << "a refused start keeps the parameter";

    EXPECT_TRUE(activity.TryStart("first"));
    EXPECT_EQ(activity.Parameter(), "first");
    EXPECT_EQ(inListener, "first") << "stored before the listeners run";

    // The activity is active, so the tryer is not even asked: "second" is missing from `startSeen`
    // below.
    EXPECT_FALSE(activity.TryStart("second")) << "no bypass in the typed form";
    activity.ForceStart("third");
    EXPECT_EQ(activity.Parameter(), "first") << "an active activity keeps its parameter";

    // A stop takes no argument; its tryer receives the stored parameter, here "first".
    EXPECT_TRUE(activity.TryStop());
    EXPECT_EQ(activity.Parameter(), "first") << "kept after the stop";
    EXPECT_EQ(startSeen, (std::vector<std::string>{"refused", "first"}));
    EXPECT_EQ(stopSeen, (std::vector<std::string>{"first"}));

    capture.Clear();
    // The activity was stopped above, so the next try gets as far as the missing tryer and logs
    // the warning.
    activity.SetStartTryer(Activity<std::string>::ActivityTryerDelegate());
    EXPECT_FALSE(activity.TryStart("x"));
    EXPECT_EQ(Warnings(), 1u);
    activity.ForceStart("forced");
    EXPECT_EQ(activity.Parameter(), "forced");
}

// Registrations from several threads at once, while the main thread starts and
// stops: none may be lost, removals racing with additions must take out exactly
// theirs, and a start walks a whole list (the ThreadSanitizer run checks the rest).
TEST_F(ActivityTest, ConcurrentRegistrationsAreAllKept) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 200;
    Activity<> activity;
    // One slot per kept listener, 8 times 200 or 1600 in all. Sized up front, so the vector does
    // not reallocate while listeners write into it.
    std::vector<int> told(kThreads * kPerThread, 0);
    int droppedCalls = 0; // only the main thread calls listeners
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied because the loop changes it while the threads start. The rest is taken by
        // reference and has to stay alive until the join.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Gives distinct slots across threads: thread 3 with i at 5 uses 605.
                int id = t * kPerThread + i;
                Listener kept = Listener::Make([&told, id] { ++told[static_cast<size_t>(id)]; });
                // The dropped listeners do the same thing but are made separately, so a removal
                // must match the one just added and not another thread's.
                Listener dropped = Listener::Make([&droppedCalls] { ++droppedCalls; });
                activity.AddStartListener(kept);
                activity.AddStartListener(dropped);
                activity.AddStopListener(kept);
                activity.RemoveStartListener(dropped);
            }
        });
    }
    // A start may fall between the adding and the removing of a dropped listener, so
    // `droppedCalls` can rightly be above 0 here.
    for (int round = 0; round < 200; ++round) {
        activity.ForceStart();
        activity.ForceStop();
    }
    for (auto& th : threads) th.join();

    // Counts so far depend on thread timing, so they serve as a baseline taken after the join. A
    // kept listener sits in both lists, so one start and one stop must add exactly 2.
    const std::vector<int> before = told;
    const int droppedBefore = droppedCalls;
    activity.ForceStart();
    activity.ForceStop();
    EXPECT_EQ(droppedCalls, droppedBefore) << "a removed listener was told";
    for (size_t id = 0; id < told.size(); ++id) ASSERT_EQ(told[id] - before[id], 2) << "listener " << id;
}
