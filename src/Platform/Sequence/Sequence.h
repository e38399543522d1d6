#pragma once
// Timed sequences: C++20 coroutines hosted by a component.
//
//   Sequence Door::Close() {
//       co_await WaitForSeconds(0.075f);
//       co_await Tweens::Scale(GetTransform(), 0, 0.5f);   // wait for a tween
//       co_await StartSequence(Other());                    // wait for another sequence
//   }
//   StartSequence(Close());
//
// Starting one runs its first step inside the start call, up to its first wait.
// Waits resume in the frame loop's sequence stage (after Update, before tweens) and
// never in the frame in which they began. A sequence ends silently when its host
// component or object is destroyed or the object is deactivated.
#include "Platform/Core/Compat.h"
#include "Platform/Tween/Tween.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace Platform {

class Component;

struct SequenceWait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, Tween, Sequence };
    Kind kind = Kind::None;
    float until = 0.0f;
    int64_t frame = 0;
    TweenHandle tween;
    uint64_t sequence = 0;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Coroutines::coroutine_handle<promise_type>::from_promise(*this)); }
        Coroutines::suspend_always initial_suspend() noexcept { return {}; }
        Coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = Coroutines::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// A running (or finished) sequence. co_await it to wait until it ends.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(uint64_t id) : id_(id) {}
    bool IsRunning() const;
    void Stop() const;
    uint64_t Id() const { return id_; }

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Sequence::Handle h) const {
        h.promise().wait = {SequenceWait::Kind::Sequence, 0.0f, 0, {}, id_};
    }
    void await_resume() const {}

private:
    uint64_t id_ = 0;
};

// Waits for seconds of scaled game time (a time scale of 0 holds it).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

// Waits for seconds of real time.
struct WaitForRealSeconds {
    float seconds;
    explicit WaitForRealSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

// Waits until the next frame's sequence stage.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

// `co_await tween` waits until the tween completes or is killed.
struct TweenAwaiter {
    TweenHandle tween;
    bool await_ready() const { return !tween.IsActive(); }
    void await_suspend(Sequence::Handle h) const { h.promise().wait = {SequenceWait::Kind::Tween, 0.0f, 0, tween, 0}; }
    void await_resume() const {}
};
inline TweenAwaiter operator co_await(TweenHandle tween) { return {tween}; }

class Sequences {
public:
    static SequenceHandle Start(Component& host, Sequence sequence);
    static void StopAll(const Component& host);
    static size_t RunningCount();
    // Resumes every sequence whose wait is over (called by the frame loop).
    static void Tick();
    static void Reset();
};

} // namespace Platform
