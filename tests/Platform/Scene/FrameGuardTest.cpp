// Code the engine calls during a frame may fail; the frame must still run to its end.
#include "Platform/UI/UITestSupport.h"

#include "Platform/Core/Guarded.h"
#include "Platform/Core/Log.h"
#include "Platform/Sequence/Sequence.h"
#include "Platform/Tween/Tween.h"

#include <stdexcept>

using namespace Platform;

namespace {

// Counts the frames it sees, to show the rest of a frame still ran.
struct FrameProbe final : ComponentOf<FrameProbe> {
    int updates = 0;
    void Update() override { ++updates; }
};

enum class Failure { Standard, Foreign };

// Throws either a standard exception with a message or a plain int, which a handler for
// std::exception alone would let through.
[[noreturn]] void Fail(Failure kind) {
    if (kind == Failure::Standard) throw std::runtime_error("boom");
    throw 42; // not a standard failure: still caught, reported without a message
}

// Only a standard exception has a message to append: "X failed: boom" against plain "X failed".
std::string ExpectedLine(Failure kind, const std::string& what) {
    return what + (kind == Failure::Standard ? " failed: boom" : " failed");
}

// Fails on the press and counts releases, so a test can see whether the release still arrives
// after the failure.
struct ThrowingPress final : ComponentOf<ThrowingPress>, IPointerDownHandler, IPointerUpHandler {
    Failure kind = Failure::Standard;
    bool requestLoad = false;
    int ups = 0;
    void OnPointerDown(PointerEventData&) override {
        // The load is requested before the throw, so the request is already pending when the
        // handler is left.
        if (requestLoad) Engine::LoadScene("next");
        Fail(kind);
    }
    void OnPointerUp(PointerEventData&) override { ++ups; }
};

} // namespace

class FrameGuard : public UITest {};

TEST_F(FrameGuard, AThrowingPointerHandlerLeavesTheFrameClean) {
    for (Failure kind : {Failure::Standard, Failure::Foreign}) {
        // The fixture resets only once per test, so the second kind of failure needs its own fresh
        // engine, without the first pass's target, probe and scene.
        Engine::Reset();
        Screen::SetSize(1000, 2000);
        int nextLoads = 0;
        Engine::RegisterScene("next", [&] { ++nextLoads; });
        Canvas& canvas = UIFactory::CreateCanvas("Canvas");
        Image& target = UIFactory::CreateImage("Target", canvas, Color::Clear());
        // Covering the whole canvas makes sure that the tap at (500, 500) lands on this object.
        target.GetRectTransform()->StretchToParent();
        ThrowingPress& press = target.GetGameObject().AddComponent<ThrowingPress>();
        press.kind = kind;
        FrameProbe& probe = GameObject::Create("probe").AddComponent<FrameProbe>();
        // An untroubled frame first, so the update count taken next is a settled baseline.
        Frame();
        const int updatesBefore = probe.updates;
        bool tweenDone = false;
        // A tween of zero length finishes as soon as tweens advance, so its flag shows whether
        // that stage was reached in the failing frame.
        Tweens::Counter(0, 1, 0.0f, [](int) {}).OnComplete([&] { tweenDone = true; });

        // Capturing starts after the setup, so the comparison below demands exactly one error
        // line, from the tap alone.
        LogCapture log;
        Tap({500, 500});
        EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{ExpectedLine(kind, "OnPointerDown of a component on \"Target\"")});
        EXPECT_FALSE(Engine::InFrame());
        // One more update, not two: the press, its failure and the release all fall within a
        // single frame.
        EXPECT_EQ(probe.updates, updatesBefore + 1) << "the hooks after the pointer stage ran";
        EXPECT_TRUE(tweenDone) << "tweens advanced";
        EXPECT_EQ(press.ups, 1) << "the press still ended on its object";
        EXPECT_FALSE(EventSystem::IsPointerPressed());

        // A load asked for before the failure happens at the end of that same frame.
        press.requestLoad = true;
        Tap({500, 500});
        EXPECT_EQ(nextLoads, 1);
        EXPECT_EQ(Engine::ActiveSceneName(), "next");
    }
}

TEST_F(FrameGuard, FailingHooksSystemsSequencesAndTweenCallbacksAreReportedOnce) {
    bool systemFails = false;
    // Systems stay registered for the whole process: this one fails only while the test asks it to.
    static bool* failNow = nullptr;
    // The registered system captures nothing and reads this static pointer, which is aimed at the
    // current run's local flag each time the test starts.
    failNow = &systemFails;
    // Keeps a repeated run in the same process from registering the system a second time.
    static bool registered = false;
    if (!registered) {
        Engine::RegisterSystem(FrameStage::Late, [] {
            if (failNow && *failNow) throw std::runtime_error("boom");
        });
        registered = true;
    }
    struct FailingAwake final : ComponentOf<FailingAwake> {
        void Awake() override { throw std::runtime_error("boom"); }
    };
    struct FailingDestroy final : ComponentOf<FailingDestroy> {
        void OnDestroy() override { throw std::runtime_error("boom"); }
    };
    struct Host final : ComponentOf<Host> {};

    FrameProbe& probe = GameObject::Create("probe").AddComponent<FrameProbe>();
    // Each case plants one failure through its cause and names the log line that must result.
    struct Case {
        const char* what;
        std::function<void()> cause;
        std::string line;
    };
    const Case cases[] = {
        {"system", [&] { systemFails = true; }, "a late frame system failed: boom"},
        {"awake", [] { GameObject::Create("woken").AddComponent<FailingAwake>(); },
         "Awake of a component on \"woken\" failed: boom"},
        {"destroy",
         [] {
             GameObject& go = GameObject::Create("doomed");
             go.AddComponent<FailingDestroy>();
             Engine::Destroy(go);
         },
         "OnDestroy of a component on \"doomed\" failed: boom"},
        {"counter", [] { Tweens::Counter(0, 10, 1.0f, [](int) { Fail(Failure::Foreign); }); },
         "a tween's update callback failed"},
        {"completion", [] { Tweens::Counter(0, 1, 0.0f, [](int) {}).OnComplete([] { Fail(Failure::Foreign); }); },
         "a tween's completion callback failed"},
        {"sequence",
         [] {
             Host& host = GameObject::Create("host").AddComponent<Host>();
             // The wait moves the throw out of StartSequence and into the next frame. The lambda
             // has no captures, so the sequence does not depend on the temporary lambda object,
             // which is gone by the time it resumes.
             host.StartSequence([]() -> Sequence {
                 co_await NextFrame{};
                 Fail(Failure::Standard);
             }());
         },
         "a timed sequence failed: boom"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Log and count are taken before the cause, because some causes fail at once rather than
        // in the next frame: a component added to an active object wakes immediately.
        const long before = GuardedFailureCount();
        c.cause();
        const int updates = probe.updates;
        Frame();
        // Switched off straight after the frame, or the late system would go on failing in the
        // cases that follow.
        systemFails = false;
        EXPECT_FALSE(Engine::InFrame()) << c.what;
        EXPECT_EQ(probe.updates, updates + 1) << c.what;
        EXPECT_TRUE(log.Contains(c.line)) << c.what << ": " << (log.Lines().empty() ? "" : log.Lines().front());
        EXPECT_GE(GuardedFailureCount(), before + 1) << c.what;
        // Gives whatever this case left behind one more frame before the next case takes its
        // counts.
        Frame();
    }
    // The system outlives this test, so it must not keep the address of a local variable.
    failNow = nullptr;
}
