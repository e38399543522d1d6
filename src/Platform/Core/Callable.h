#pragma once
#include "Platform/Core/LanguageCheck.h"
// A callable that compares by identity, so listener lists can remove exactly the
// entry they were given. Three kinds:
//   - a free function: identity is the function's address;
//   - a member function of a target: identity is the target and the member;
//     a target that is an engine object is checked for liveness before each call
//     and a call on a destroyed target does nothing;
//   - a registered callable (any lambda): each Make gives a fresh identity, and
//     every copy of the result shares it.
#include "Platform/Core/Liveness.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Platform {

struct CallableIdentity {
    const void* target = nullptr;
    const std::type_info* kind = nullptr;
    unsigned char function[2 * sizeof(void*)] = {};
    uint64_t token = 0;

    bool operator==(const CallableIdentity& o) const {
        return target == o.target && token == o.token &&
               (kind == o.kind || (kind && o.kind && *kind == *o.kind)) &&
               std::memcmp(function, o.function, sizeof function) == 0;
    }
};

namespace detail {
inline uint64_t NextCallableToken() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
template <class T>
concept HasLiveRef = requires(const T& t) {
    { t.GetLiveRef() } -> std::same_as<LiveRef>;
};
} // namespace detail

template <class Sig>
class Callable;

template <class R, class... A>
class Callable<R(A...)> {
public:
    using Function = std::function<R(A...)>;

    Callable() = default;

    // Free function.
    Callable(R (*fn)(A...)) { // NOLINT: implicit on purpose, so free functions pass as listeners
        if (!fn) return;
        fn_ = fn;
        id_.kind = &typeid(fn);
        std::memcpy(id_.function, &fn, sizeof fn);
    }

    // Member function of a target.
    template <class T>
    Callable(T* target, R (T::*method)(A...)) {
        static_assert(sizeof(method) <= sizeof(CallableIdentity::function));
        id_.target = target;
        id_.kind = &typeid(method);
        std::memcpy(id_.function, &method, sizeof method);
        if constexpr (detail::HasLiveRef<T>) {
            live_ = target->GetLiveRef();
            guarded_ = true;
        }
        fn_ = [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); };
    }

    // A registered callable with a fresh identity.
    template <class F>
    static Callable Make(F&& f) {
        Callable c;
        c.fn_ = Function(std::forward<F>(f));
        c.id_.token = detail::NextCallableToken();
        return c;
    }

    // A registered callable whose identity is given by its owner (owner address + key).
    template <class F>
    static Callable WithIdentity(const void* owner, uint64_t key, F&& f) {
        Callable c;
        c.fn_ = Function(std::forward<F>(f));
        c.id_.target = owner;
        c.id_.token = key;
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }

    // False when the target of a member callable was destroyed.
    bool IsTargetAlive() const { return !guarded_ || live_.IsAlive(); }

    R operator()(A... args) const {
        if (!IsTargetAlive()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return fn_(std::forward<A>(args)...);
    }

    const CallableIdentity& Identity() const { return id_; }
    bool operator==(const Callable& o) const { return id_ == o.id_ && static_cast<bool>(fn_) == static_cast<bool>(o.fn_); }

private:
    Function fn_;
    CallableIdentity id_;
    LiveRef live_;
    bool guarded_ = false;
};

} // namespace Platform
