#pragma once
// One observable value with the value it had before the last assignment.
//
// Every assignment moves the current value into PreviousValue, then runs the
// filter (if any) on (previous, new) and keeps its result. How listeners hear of
// it depends on the operation:
//   Set                 tells them only when the value really changed
//   SetAndForceUpdate   always tells them
//   SetAndDontUpdate    never does
// Listeners always receive the value after filtering.
//
// Pointer and std::optional element types may be null: a null value equals
// nothing, not even another null in Is (see ValueEquality.h for the rules).
// Belongs to one thread; nothing here is synchronised.
#include "Platform/Core/Callable.h"
#include "Tessaro/Reactive/ListenerList.h"
#include "Tessaro/Reactive/ScopedConnection.h"
#include "Tessaro/Reactive/ValueEquality.h"

#include <utility>

template <class T>
class Value {
public:
    using Filter = Platform::Callable<T(T previousValue, T newValue)>;
    using ChangeListener = Platform::Callable<void(T)>;

    Value() = default;
    explicit Value(T initialValue) : currentValue(initialValue), previousValue(std::move(initialValue)) {}

    const T& CurrentValue() const { return currentValue; }
    const T& Get() const { return currentValue; }
    const T& PreviousValue() const { return previousValue; }
    const T& GetPreviousValue() const { return previousValue; }

    // Returns the entry added: removing it (or a copy) removes this listener.
    ChangeListener AddChangeListener(const ChangeListener& listener) {
        set.Add(listener);
        return listener;
    }
    // Any callable taking the value; it gets an identity of its own.
    template <class F>
        requires Tessaro::detail::PlainListener<F, ChangeListener, T>
    ChangeListener AddChangeListener(F&& listener) {
        return AddChangeListener(ChangeListener::Make(std::forward<F>(listener)));
    }
    void RemoveChangeListener(const ChangeListener& listener) { set.Remove(listener); }

    // A change listener that is removed when the connection goes out of scope.
    template <class F>
    [[nodiscard]] Tessaro::ScopedConnection Connect(F&& listener) {
        ChangeListener added = AddChangeListener(std::forward<F>(listener));
        return Tessaro::ScopedConnection(anchor.Watch(), [this, added] { RemoveChangeListener(added); });
    }

    // Only later assignments pass through the new filter; an empty one removes it.
    void SetFilter(Filter newFilter) { filter = std::move(newFilter); }
    // Any callable taking (previous, new) and returning the value to keep.
    template <class F>
        requires Tessaro::detail::PlainListener<F, Filter, T, T>
    void SetFilter(F&& newFilter) {
        SetFilter(Filter::Make(std::forward<F>(newFilter)));
    }

    void Set(T value) {
        Assign(std::move(value));
        if (set.IsEmpty()) return;
        if (Changed()) Tell();
    }

    void SetAndForceUpdate(T value) {
        Assign(std::move(value));
        if (!set.IsEmpty()) Tell();
    }

    void SetAndDontUpdate(T value) { Assign(std::move(value)); }

    bool Is(const T& value) const {
        if (Tessaro::detail::IsNull(currentValue)) return false;
        return Tessaro::detail::ValueEquals(currentValue, value);
    }

private:
    void Assign(T value) {
        previousValue = std::move(currentValue);
        currentValue = std::move(value);
        // A filter whose target was destroyed is skipped rather than allowed to
        // replace the value with a default one.
        if (filter && filter.IsTargetAlive()) currentValue = filter(previousValue, currentValue);
    }

    bool Changed() const {
        if (Tessaro::detail::IsNull(previousValue)) return !Tessaro::detail::IsNull(currentValue);
        return !Tessaro::detail::ValueEquals(previousValue, currentValue);
    }

    // The list takes its argument by value, so a listener that assigns again
    // cannot change what the listeners after it receive.
    void Tell() const { set(currentValue); }

    Tessaro::ListenerList<void(T)> set;
    Tessaro::detail::ConnectionAnchor anchor;
    Filter filter;
    T currentValue{};
    T previousValue{};
};
