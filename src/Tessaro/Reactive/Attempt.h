#pragma once
// A guarded one-shot action without state: Try asks the tryer, and when it agrees
// the listeners are told with the same arguments.
//
//   Attempt<>          no arguments (its tryer is a TryerDelegate)
//   Attempt<T>         one argument
//   Attempt<T, TV>     two arguments, handed on in the order given
//
// Unlike an activity's approval, a tryer set as a list of several functions runs
// all of them and the last answer decides. LastExecutionTime is the engine time
// after the listeners of the last successful try, when it had any.
//
// Belongs to the main thread; nothing here is synchronised.
#include "Platform/Core/Callable.h"
#include "Platform/Core/Time.h"
#include "Tessaro/Reactive/ListenerList.h"
#include "Tessaro/Reactive/ScopedConnection.h"
#include "Tessaro/Reactive/TryerDelegate.h"

#include <type_traits>
#include <utility>

template <class... A>
class Attempt {
    static_assert(sizeof...(A) <= 2, "an attempt takes at most two arguments");

public:
    // For Attempt<> this is the same type as TryerDelegate.
    using GenericTryerDelegate = Platform::Callable<bool(A...)>;
    using TryerList = Tessaro::ListenerList<bool(A...)>;
    using Listener = Platform::Callable<void(A...)>;

    Attempt() = default;

    float LastExecutionTime() const { return lastExecutionTime; }

    // Replace the tryer; an empty callable removes it.
    void SetTryer(GenericTryerDelegate newTryer) { tryer = TryerList(std::move(newTryer)); }
    void SetTryer(TryerList tryers) { tryer = std::move(tryers); }
    // Any callable answering whether the attempt may go ahead.
    template <class F>
        requires Tessaro::detail::PlainListener<F, GenericTryerDelegate, A...> &&
                 (!std::is_convertible_v<F, TryerList>)
    void SetTryer(F&& newTryer) {
        SetTryer(GenericTryerDelegate::Make(std::forward<F>(newTryer)));
    }

    // Returns the entry added: removing it (or a copy) removes this listener.
    Listener AddListener(const Listener& listener) {
        listeners.Add(listener);
        return listener;
    }
    // Any callable taking the attempt's arguments; it gets an identity of its own.
    template <class F>
        requires Tessaro::detail::PlainListener<F, Listener, A...>
    Listener AddListener(F&& listener) {
        return AddListener(Listener::Make(std::forward<F>(listener)));
    }
    void RemoveListener(const Listener& listener) { listeners.Remove(listener); }
    // A listener that is removed when the connection goes out of scope.
    template <class F>
    [[nodiscard]] Tessaro::ScopedConnection Connect(F&& listener) {
        Listener added = AddListener(std::forward<F>(listener));
        return Tessaro::ScopedConnection(anchor.Watch(), [this, added] { RemoveListener(added); });
    }

    bool Try(A... args) {
        if (tryer.IsEmpty()) return false;
        if (!tryer(args...)) return false;
        // The tryer may have changed the listeners; the list of this moment is told.
        Tessaro::ListenerList<void(A...)> told = listeners;
        if (told.IsEmpty()) return true;
        told(args...);
        lastExecutionTime = Platform::Time::Seconds();
        return true;
    }

private:
    TryerList tryer;
    Tessaro::ListenerList<void(A...)> listeners;
    Tessaro::detail::ConnectionAnchor anchor;
    float lastExecutionTime = 0.0f;
};
