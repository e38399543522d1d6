#pragma once
// A broadcast point: every Send hands the same arguments to all listeners, in
// the order they registered, on the list as it was when the Send began.
//
//   Message<>              no arguments; remembers when it last reached a listener
//   Message<T>             one argument
//   Message<T, TV>         two arguments
//   Message<T, TV, TK>     three arguments
//
// Belongs to the main thread; nothing here is synchronised.
#include "Platform/Core/Callable.h"
#include "Platform/Core/Time.h"
#include "Tessaro/Reactive/ListenerList.h"

template <class... A>
class Message {
    static_assert(sizeof...(A) <= 3, "a message carries at most three arguments");

public:
    using Listener = Platform::Callable<void(A...)>;

    Message() = default;

    void AddListener(const Listener& listener) { callbacks = callbacks.Added(listener); }
    void RemoveListener(const Listener& listener) { callbacks = callbacks.Removed(listener); }
    void Clear() { callbacks = {}; }

    void Send(A... args) {
        if (callbacks.IsEmpty()) return;
        Tessaro::ListenerList<void(A...)> told = callbacks;
        told(args...);
    }

private:
    Tessaro::ListenerList<void(A...)> callbacks;
};

template <>
class Message<> {
public:
    using Listener = Platform::Callable<void()>;

    Message() = default;

    float LastCallTime() const { return callTime; }

    void AddListener(const Listener& listener) { callbacks = callbacks.Added(listener); }
    void RemoveListener(const Listener& listener) { callbacks = callbacks.Removed(listener); }
    // Leaves LastCallTime alone.
    void Clear() { callbacks = {}; }

    void Send() {
        if (callbacks.IsEmpty()) return;
        // Written before the listeners run, so they see the time of the delivery calling them.
        callTime = Platform::Time::Seconds();
        Tessaro::ListenerList<void()> told = callbacks;
        told();
    }

private:
    Tessaro::ListenerList<void()> callbacks;
    float callTime = 0.0f;
};
