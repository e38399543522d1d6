#pragma once
// What Activity<> and Activity<T> share: the state, the tryer and listener
// lists, the approval rules, the two transitions and their time stamps. `Args`
// is what a tryer is given: nothing, or the parameter under consideration.
#include "Platform/Core/Callable.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Tessaro/Reactive/AtomicListenerList.h"
#include "Tessaro/Reactive/ListenerList.h"
#include "Tessaro/Reactive/ScopedConnection.h"

#include <utility>

namespace Tessaro::detail {

inline constexpr const char* kNoStartTryerWarning =
    "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can start, it won't start).";

template <class... Args>
class ActivityBody {
public:
    using Tryer = Platform::Callable<bool(Args...)>;
    using TryerList = Tessaro::ListenerList<bool(Args...)>;
    using Listener = Platform::Callable<void()>;

    ActivityBody(const ActivityBody&) = delete;
    ActivityBody& operator=(const ActivityBody&) = delete;

    bool IsActive() const { return isActive; }
    float LastStartTime() const { return lastStartTime; }
    float LastEndTime() const { return lastEndTime; }

    // Each returns the entry added: removing it (or a copy) removes that listener.
    // Adding and removing may happen on any thread.
    Listener AddStartListener(const Listener& listener) {
        StartCallbacks.Add(listener);
        return listener;
    }
    template <class F>
        requires Tessaro::detail::PlainListener<F, Listener>
    Listener AddStartListener(F&& listener) {
        return AddStartListener(Listener::Make(std::forward<F>(listener)));
    }
    void RemoveStartListener(const Listener& listener) { StartCallbacks.Remove(listener); }
    Listener AddStopListener(const Listener& listener) {
        StopCallbacks.Add(listener);
        return listener;
    }
    template <class F>
        requires Tessaro::detail::PlainListener<F, Listener>
    Listener AddStopListener(F&& listener) {
        return AddStopListener(Listener::Make(std::forward<F>(listener)));
    }
    void RemoveStopListener(const Listener& listener) { StopCallbacks.Remove(listener); }

    // Listeners removed when the connection goes out of scope (on the main thread).
    template <class F>
    [[nodiscard]] Tessaro::ScopedConnection ConnectStart(F&& listener) {
        Listener added = AddStartListener(std::forward<F>(listener));
        return Tessaro::ScopedConnection(anchor.Watch(), [this, added] { RemoveStartListener(added); });
    }
    template <class F>
    [[nodiscard]] Tessaro::ScopedConnection ConnectStop(F&& listener) {
        Listener added = AddStopListener(std::forward<F>(listener));
        return Tessaro::ScopedConnection(anchor.Watch(), [this, added] { RemoveStopListener(added); });
    }

    // Replace the whole tryer list; an empty callable or list leaves none.
    void SetStartTryer(Tryer tryer) { StartTryers = TryerList(std::move(tryer)); }
    void SetStartTryer(TryerList tryers) { StartTryers = std::move(tryers); }
    void SetStopTryer(Tryer tryer) { StopTryers = TryerList(std::move(tryer)); }
    void SetStopTryer(TryerList tryers) { StopTryers = std::move(tryers); }
    // Any callable answering the tryer's question.
    template <class F>
        requires Tessaro::detail::PlainListener<F, Tryer, Args...>
    void SetStartTryer(F&& tryer) {
        SetStartTryer(Tryer::Make(std::forward<F>(tryer)));
    }
    template <class F>
        requires Tessaro::detail::PlainListener<F, Tryer, Args...>
    void SetStopTryer(F&& tryer) {
        SetStopTryer(Tryer::Make(std::forward<F>(tryer)));
    }

    void ForceStop() {
        if (!isActive) return;
        StopTransition();
    }

protected:
    ActivityBody() = default;
    ~ActivityBody() = default;

    // A start with no tryer is refused, with a warning each time.
    bool StartAllowed(const Args&... candidate) const {
        if (StartTryers.IsEmpty()) {
            Platform::Log::Warning(kNoStartTryerWarning);
            return false;
        }
        return CallStartApprovers(candidate...);
    }

    // A stop with no tryer is refused without a word.
    bool StopAllowed(const Args&... current) const {
        if (StopTryers.IsEmpty()) return false;
        return CallStopApprovers(current...);
    }

    // `takeOver` runs once the state reads active and before any listener, so
    // listeners see what the start brought (Activity<T>: its parameter).
    template <class TakeOver>
    void StartTransition(TakeOver&& takeOver) {
        Tessaro::ListenerList<void()> told = StartCallbacks.Load();
        isActive = true;
        takeOver();
        if (told.IsEmpty()) return;
        told();
        lastStartTime = Platform::Time::Seconds();
    }

    void StopTransition() {
        Tessaro::ListenerList<void()> told = StopCallbacks.Load();
        isActive = false;
        if (told.IsEmpty()) return;
        told();
        lastEndTime = Platform::Time::Seconds();
    }

private:
    static bool Approve(const TryerList& tryers, const Args&... candidate) {
        // Taken as a whole first: a tryer that replaces the list does not change this round.
        TryerList taken = tryers;
        for (const Tryer& tryer : taken)
            if (!tryer(candidate...)) return false;
        return true;
    }
    bool CallStartApprovers(const Args&... candidate) const { return Approve(StartTryers, candidate...); }
    bool CallStopApprovers(const Args&... current) const { return Approve(StopTryers, current...); }

    float lastStartTime = 0.0f;
    float lastEndTime = 0.0f;
    TryerList StartTryers;
    TryerList StopTryers;
    Tessaro::AtomicListenerList<void()> StartCallbacks;
    Tessaro::AtomicListenerList<void()> StopCallbacks;
    Tessaro::detail::ConnectionAnchor anchor;
    bool isActive = false;
};

} // namespace Tessaro::detail
