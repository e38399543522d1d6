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
#include "Tessaro/Reactive/ActivityBody.h"
#include "Tessaro/Reactive/TryerDelegate.h"

#include <utility>

template <class T = void>
class Activity : public Tessaro::detail::ActivityBody<T> {
    using Body = Tessaro::detail::ActivityBody<T>;

public:
    using ActivityTryerDelegate = typename Body::Tryer;
    using TryerList = typename Body::TryerList;
    using Listener = typename Body::Listener;

    Activity() = default;

    const T& Parameter() const { return parameter; }

    bool TryStart(T newParameter) {
        if (this->IsActive()) return false;
        if (!this->StartAllowed(newParameter)) return false;
        Start(std::move(newParameter));
        return true;
    }

    void ForceStart(T newParameter) {
        if (this->IsActive()) return;
        Start(std::move(newParameter));
    }

    // The stop tryers see the parameter of the last start.
    bool TryStop() {
        if (!this->IsActive()) return false;
        if (!this->StopAllowed(parameter)) return false;
        this->StopTransition();
        return true;
    }

private:
    void Start(T newParameter) {
        this->StartTransition([&] { parameter = std::move(newParameter); });
    }

    T parameter{};
};

template <>
class Activity<void> : public Tessaro::detail::ActivityBody<> {
public:
    Activity() = default;

    // With bypassState an active activity starts again (tryers asked, listeners told).
    bool TryStart(bool bypassState = false) {
        if (IsActive() && !bypassState) return false;
        if (!StartAllowed()) return false;
        StartTransition([] {});
        return true;
    }

    void ForceStart(bool bypassState = false) {
        if (IsActive() && !bypassState) return;
        StartTransition([] {});
    }

    bool TryStop() {
        if (!IsActive()) return false;
        if (!StopAllowed()) return false;
        StopTransition();
        return true;
    }
};
