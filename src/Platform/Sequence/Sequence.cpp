/*
 * Runs coroutines from one shared list: Start takes over a coroutine and runs its first step, an
 * await stores a wait in the promise, and Tick resumes those whose wait is over. A finished record
 * loses its coroutine frame at once but stays listed until Tick compacts the list or Reset clears
 * it, so stopping a sequence does not shift entries under a loop. Stop and StopAll only flag a
 * sequence that is executing, because a coroutine may be destroyed only while suspended; Resume
 * finishes it at its next suspension.
 */
#include "Platform/Sequence/Sequence.h"

#include "Platform/Core/Guarded.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/GameObject.h"

#include <memory>
#include <vector>

namespace Platform {

namespace {

struct Running {
    uint64_t id = 0;
    LiveRef host;
    const Component* hostPtr = nullptr; // valid while `host` is alive
    Sequence::Handle handle;
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
};

// Records are held by pointer because a step may start another sequence and grow the vector; the
// reference Resume is using has to survive that.
struct Scheduler {
    std::vector<std::unique_ptr<Running>> running;
    uint64_t nextId = 1;
};

Scheduler& TheScheduler() {
    static Scheduler s;
    return s;
}

Running* FindRunning(uint64_t id) {
    for (auto& r : TheScheduler().running)
        if (r->id == id && !r->finished) return r.get();
    return nullptr;
}

void Finish(Running& r) {
    if (r.finished) return;
    r.finished = true;
    if (r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
}

// Disabling the host component does not stop its sequences; deactivating its object does.
bool HostUsable(const Running& r) {
    return r.host.IsAlive() && r.hostPtr->GetGameObject().ActiveInHierarchy();
}

void Resume(Running& r) {
    r.executing = true;
    r.handle.resume();
    r.executing = false;
    // The error lives in the promise, so it is handled before Finish destroys the frame; the
    // return keeps done() from being asked of a cleared handle.
    if (r.handle.promise().error) {
        Guarded("a timed sequence", [&] { std::rethrow_exception(r.handle.promise().error); });
        Finish(r);
        return;
    }
    if (r.handle.done() || r.stopRequested) Finish(r);
}

bool WaitOver(const SequenceWait& w) {
    switch (w.kind) {
    case SequenceWait::Kind::None: return true;
    case SequenceWait::Kind::Seconds: return Time::FrameCount() > w.frame && Time::Seconds() >= w.until;
    case SequenceWait::Kind::RealSeconds: return Time::FrameCount() > w.frame && Time::UnscaledSeconds() >= w.until;
    case SequenceWait::Kind::NextFrame: return Time::FrameCount() > w.frame;
    case SequenceWait::Kind::Tween: return !w.tween.IsActive();
    // Ids are not reused, so an ended sequence is simply not found. If it sits later in the list
    // than the one waiting, its end is noticed only at the next Tick.
    case SequenceWait::Kind::Sequence: return FindRunning(w.sequence) == nullptr;
    }
    return true;
}

} // namespace

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    // At 10 s on frame 100, waiting 0.5 s stores 10.5 and 100: the sequence resumes at the first
    // Tick from frame 101 on that finds at least 10.5 s. Even a wait of 0 takes a frame.
    h.promise().wait = {SequenceWait::Kind::Seconds, Time::Seconds() + seconds, Time::FrameCount(), {}, 0};
}

void WaitForRealSeconds::await_suspend(Sequence::Handle h) const {
    h.promise().wait = {SequenceWait::Kind::RealSeconds, Time::UnscaledSeconds() + seconds, Time::FrameCount(), {}, 0};
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    h.promise().wait = {SequenceWait::Kind::NextFrame, 0.0f, Time::FrameCount(), {}, 0};
}

bool SequenceHandle::IsRunning() const { return id_ != 0 && FindRunning(id_) != nullptr; }

void SequenceHandle::Stop() const {
    if (Running* r = FindRunning(id_)) {
        if (r->executing) r->stopRequested = true;
        else Finish(*r);
    }
}

SequenceHandle Sequences::Start(Component& host, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    if (!host.IsAlive() || !host.GetGameObject().ActiveInHierarchy()) {
        // A sequence cannot run on an inactive or destroyed host.
        handle.destroy();
        return {};
    }
    Scheduler& s = TheScheduler();
    auto r = std::make_unique<Running>();
    r->id = s.nextId++;
    r->host = host.GetLiveRef();
    r->hostPtr = &host;
    r->handle = handle;
    Running& ref = *r;
    s.running.push_back(std::move(r));
    Resume(ref);
    return SequenceHandle(ref.id);
}

void Sequences::StopAll(const Component& host) {
    for (auto& r : TheScheduler().running) {
        // A new component may occupy a dead host's address, so the liveness reference is compared
        // as well as the pointer.
        if (r->finished || r->hostPtr != &host || !(r->host == host.GetLiveRef())) continue;
        if (r->executing) r->stopRequested = true;
        else Finish(*r);
    }
}

size_t Sequences::RunningCount() {
    size_t n = 0;
    for (auto& r : TheScheduler().running)
        if (!r->finished) ++n;
    return n;
}

void Sequences::Tick() {
    Scheduler& s = TheScheduler();
    // Sequences started during this pass have already run their first step.
    for (size_t i = 0; i < s.running.size(); ++i) {
        Running& r = *s.running[i];
        if (r.finished || r.executing) continue;
        if (!HostUsable(r)) {
            Finish(r);
            continue;
        }
        if (WaitOver(r.handle.promise().wait)) Resume(r);
    }
    // Compacts in place and keeps the order: of A, finished B and C, C moves to slot 1 and the
    // size becomes 2.
    size_t out = 0;
    for (size_t i = 0; i < s.running.size(); ++i)
        if (!s.running[i]->finished || s.running[i]->executing) s.running[out++] = std::move(s.running[i]);
    s.running.resize(out);
}

void Sequences::Reset() {
    Scheduler& s = TheScheduler();
    for (auto& r : s.running)
        if (!r->executing) Finish(*r);
    s.running.clear();
}

} // namespace Platform
