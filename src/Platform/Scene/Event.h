#pragma once
// Engine events with zero or one argument. Listeners are added by code (and
// removed again, matched by target and operation) or stored with the scene data;
// Invoke calls the stored ones first, then the code ones, synchronously, in the
// order they were added, on the list as it was when Invoke began.
#include "Platform/Core/Callable.h"
#include "Platform/Scene/ReferenceVisitor.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Platform {

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "engine events carry zero or one argument");

public:
    using Listener = Callable<void(Args...)>;

    Event() = default;
    // A copy (a copied component) keeps the listeners stored with the scene data;
    // listeners added by code belong to the original.
    Event(const Event& other) : stored_(other.stored_) {}
    Event& operator=(const Event& other) {
        stored_ = other.stored_;
        code_.clear();
        return *this;
    }

    void AddListener(Listener listener) { code_.push_back(std::move(listener)); }
    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        AddListener(Listener(target, method));
    }
    // Removes every code listener with the same identity.
    void RemoveListener(const Listener& listener) { std::erase(code_, listener); }
    template <class T>
    void RemoveListener(T* target, void (T::*method)(Args...)) {
        RemoveListener(Listener(target, method));
    }
    void RemoveAllListeners() { code_.clear(); }

    // A listener stored with the scene data: a target object and one of its operations.
    template <class T>
    void AddStoredListener(T& target, void (T::*method)(Args...)) {
        stored_.push_back({Ref<Object>(static_cast<Object*>(&target)), [method](Object& o, Args... args) {
                               (static_cast<T&>(o).*method)(args...);
                           }});
    }
    // A stored listener calling an operation that takes no argument (for example a
    // button wired to a method on an event that carries a value).
    template <class T>
    void AddStoredCall(T& target, void (T::*method)()) {
        stored_.push_back({Ref<Object>(static_cast<Object*>(&target)), [method](Object& o, Args...) {
                               (static_cast<T&>(o).*method)();
                           }});
    }

    size_t ListenerCount() const { return stored_.size() + code_.size(); }

    void Invoke(Args... args) {
        // Snapshots: listeners may add or remove listeners while being called.
        std::vector<Stored> stored = stored_;
        for (auto& s : stored)
            if (Object* target = s.target.Get()) s.call(*target, args...);
        std::vector<Listener> code = code_;
        for (auto& l : code) l(args...);
    }

    void VisitReferences(ReferenceVisitor& v) {
        for (auto& s : stored_) v(s.target);
    }

private:
    struct Stored {
        Ref<Object> target;
        std::function<void(Object&, Args...)> call;
    };
    std::vector<Stored> stored_;
    std::vector<Listener> code_;
};

} // namespace Platform
