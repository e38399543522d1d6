#pragma once
// A two-state switch (inactive, active) whose transitions are guarded by tryers
// and observed by start and stop listeners.
//
//   Activity<>       plain activity; a start may bypass the state check.
//   Activity<T>      every start carries a parameter, kept until the next start.
//
// Tryers all have to agree: the first refusal ends the approval. Listeners are
// told after the state has changed, on the list as it was when the transition
// began. LastStartTime/LastEndTime record the engine time after the listeners
// of a start (stop) have run, and only when there were listeners to tell.
//
// Belongs to the main thread; only adding and removing listeners is safe from
// other threads.
#include "Platform/Core/Callable.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Tessaro/Reactive/AtomicListenerList.h"
#include "Tessaro/Reactive/ListenerList.h"
#include "Tessaro/Reactive/TryerDelegate.h"

#include <utility>

namespace Tessaro::detail {
inline constexpr const char* kNoStartTryerWarning =
    "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can start, it won't start).";
} // namespace Tessaro::detail

template <class T = void>
class Activity {
public:
    using ActivityTryerDelegate = Platform::Callable<bool(T)>;
    using TryerList = Tessaro::ListenerList<bool(T)>;
    using Listener = Platform::Callable<void()>;

    Activity() = default;
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    bool IsActive() const { return isActive; }
    float LastStartTime() const { return lastStartTime; }
    float LastEndTime() const { return lastEndTime; }
    const T& Parameter() const { return parameter; }

    void AddStartListener(const Listener& listener) { StartCallbacks.Add(listener); }
    void RemoveStartListener(const Listener& listener) { StartCallbacks.Remove(listener); }
    void AddStopListener(const Listener& listener) { StopCallbacks.Add(listener); }
    void RemoveStopListener(const Listener& listener) { StopCallbacks.Remove(listener); }

    // Replace the whole tryer list; an empty callable or list leaves none.
    void SetStartTryer(ActivityTryerDelegate tryer) { StartTryers = TryerList(std::move(tryer)); }
    void SetStartTryer(TryerList tryers) { StartTryers = std::move(tryers); }
    void SetStopTryer(ActivityTryerDelegate tryer) { StopTryers = TryerList(std::move(tryer)); }
    void SetStopTryer(TryerList tryers) { StopTryers = std::move(tryers); }

    bool TryStart(T newParameter) {
        if (isActive) return false;
        if (StartTryers.IsEmpty()) {
            Platform::Log::Warning(Tessaro::detail::kNoStartTryerWarning);
            return false;
        }
        if (!CallStartApprovers(newParameter)) return false;
        StartTransition(std::move(newParameter));
        return true;
    }

    void ForceStart(T newParameter) {
        if (isActive) return;
        StartTransition(std::move(newParameter));
    }

    bool TryStop() {
        if (!isActive) return false;
        if (StopTryers.IsEmpty()) return false;
        if (!CallStopApprovers(parameter)) return false;
        StopTransition();
        return true;
    }

    void ForceStop() {
        if (!isActive) return;
        StopTransition();
    }

private:
    static bool Approve(const TryerList& tryers, const T& candidate) {
        // Taken as a whole first: a tryer that replaces the list does not change this round.
        TryerList taken = tryers;
        for (const ActivityTryerDelegate& tryer : taken)
            if (!tryer(candidate)) return false;
        return true;
    }
    bool CallStartApprovers(const T& newParameter) const { return Approve(StartTryers, newParameter); }
    bool CallStopApprovers(const T& current) const { return Approve(StopTryers, current); }

    void StartTransition(T newParameter) {
        Tessaro::ListenerList<void()> told = StartCallbacks.Load();
        isActive = true;
        parameter = std::move(newParameter);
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

    float lastStartTime = 0.0f;
    float lastEndTime = 0.0f;
    TryerList StartTryers;
    TryerList StopTryers;
    Tessaro::AtomicListenerList<void()> StartCallbacks;
    Tessaro::AtomicListenerList<void()> StopCallbacks;
    T parameter{};
    bool isActive = false;
};

template <>
class Activity<void> {
public:
    using TryerList = Tessaro::ListenerList<bool()>;
    using Listener = Platform::Callable<void()>;

    Activity() = default;
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    bool IsActive() const { return isActive; }
    float LastStartTime() const { return lastStartTime; }
    float LastEndTime() const { return lastEndTime; }

    void AddStartListener(const Listener& listener) { StartCallbacks.Add(listener); }
    void RemoveStartListener(const Listener& listener) { StartCallbacks.Remove(listener); }
    void AddStopListener(const Listener& listener) { StopCallbacks.Add(listener); }
    void RemoveStopListener(const Listener& listener) { StopCallbacks.Remove(listener); }

    // Replace the whole tryer list; an empty callable or list leaves none.
    void SetStartTryer(TryerDelegate tryer) { StartTryers = TryerList(std::move(tryer)); }
    void SetStartTryer(TryerList tryers) { StartTryers = std::move(tryers); }
    void SetStopTryer(TryerDelegate tryer) { StopTryers = TryerList(std::move(tryer)); }
    void SetStopTryer(TryerList tryers) { StopTryers = std::move(tryers); }

    // With bypassState an active activity starts again (tryers asked, listeners told).
    bool TryStart(bool bypassState = false) {
        if (isActive && !bypassState) return false;
        if (StartTryers.IsEmpty()) {
            Platform::Log::Warning(Tessaro::detail::kNoStartTryerWarning);
            return false;
        }
        if (!CallStartApprovers()) return false;
        StartTransition();
        return true;
    }

    void ForceStart(bool bypassState = false) {
        if (isActive && !bypassState) return;
        StartTransition();
    }

    bool TryStop() {
        if (!isActive) return false;
        if (StopTryers.IsEmpty()) return false;
        if (!CallStopApprovers()) return false;
        StopTransition();
        return true;
    }

    void ForceStop() {
        if (!isActive) return;
        StopTransition();
    }

private:
    static bool Approve(const TryerList& tryers) {
        TryerList taken = tryers;
        for (const TryerDelegate& tryer : taken)
            if (!tryer()) return false;
        return true;
    }
    bool CallStartApprovers() const { return Approve(StartTryers); }
    bool CallStopApprovers() const { return Approve(StopTryers); }

    void StartTransition() {
        Tessaro::ListenerList<void()> told = StartCallbacks.Load();
        isActive = true;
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

    float lastStartTime = 0.0f;
    float lastEndTime = 0.0f;
    TryerList StartTryers;
    TryerList StopTryers;
    Tessaro::AtomicListenerList<void()> StartCallbacks;
    Tessaro::AtomicListenerList<void()> StopCallbacks;
    bool isActive = false;
};
