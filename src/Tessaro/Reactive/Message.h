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
#include "Tessaro/Reactive/ScopedConnection.h"

#include <utility>

template <class... A>
class Message {
    static_assert(sizeof...(A) <= 3, "a message carries at most three arguments");

public:
    using Listener = Platform::Callable<void(A...)>;

    Message() = default;

    // Returns the entry added: removing it (or a copy) removes this listener.
    Listener AddListener(const Listener& listener) {
        callbacks.Add(listener);
        return listener;
    }
    // Any callable taking the message's arguments; it gets an identity of its own.
    template <class F>
        requires Tessaro::detail::PlainListener<F, Listener, A...>
    Listener AddListener(F&& listener) {
        return AddListener(Listener::Make(std::forward<F>(listener)));
    }
    void RemoveListener(const Listener& listener) { callbacks.Remove(listener); }
    // A listener that is removed when the connection goes out of scope.
    template <class F>
    [[nodiscard]] Tessaro::ScopedConnection Connect(F&& listener) {
        Listener added = AddListener(std::forward<F>(listener));
        return Tessaro::ScopedConnection(anchor.Watch(), [this, added] { RemoveListener(added); });
    }
    void Clear() { callbacks = {}; }

    void Send(A... args) {
        if (callbacks.IsEmpty()) return;
        Tessaro::ListenerList<void(A...)> told = callbacks;
        told(args...);
    }

private:
    Tessaro::ListenerList<void(A...)> callbacks;
    Tessaro::detail::ConnectionAnchor anchor;
};

template <>
class Message<> {
public:
    using Listener = Platform::Callable<void()>;

    Message() = default;

    float LastCallTime() const { return callTime; }

    // Returns the entry added: removing it (or a copy) removes this listener.
    Listener AddListener(const Listener& listener) {
        callbacks.Add(listener);
        return listener;
    }
    // Any callable taking the message's arguments; it gets an identity of its own.
    template <class F>
        requires Tessaro::detail::PlainListener<F, Listener>
    Listener AddListener(F&& listener) {
        return AddListener(Listener::Make(std::forward<F>(listener)));
    }
    void RemoveListener(const Listener& listener) { callbacks.Remove(listener); }
    // A listener that is removed when the connection goes out of scope.
    template <class F>
    [[nodiscard]] Tessaro::ScopedConnection Connect(F&& listener) {
        Listener added = AddListener(std::forward<F>(listener));
        return Tessaro::ScopedConnection(anchor.Watch(), [this, added] { RemoveListener(added); });
    }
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
    Tessaro::detail::ConnectionAnchor anchor;
    float callTime = 0.0f;
};
