#pragma once
// Ref<T>: the handle that all code outside the scene's ownership holds.
// It tests as absent once its object is destroyed; dereferencing an absent Ref
// raises MissingReferenceError instead of touching freed memory.
#include "Platform/Scene/Object.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace Platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT: implicit, so `ref = nullptr` reads naturally
    Ref(T* object) : live_(object ? static_cast<const Object*>(object)->GetLiveRef() : LiveRef{}) {} // NOLINT
    Ref(T& object) : live_(static_cast<const Object&>(object).GetLiveRef()) {} // NOLINT

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : live_(other.Live()) {} // NOLINT: upcasts are implicit

    // The liveness test.
    bool IsAlive() const { return live_.IsAlive(); }
    explicit operator bool() const { return IsAlive(); }

    // The object, or nullptr when absent.
    T* Get() const {
        void* p = live_.Resolve();
        return p ? static_cast<T*>(static_cast<Object*>(p)) : nullptr;
    }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    // Identity: two handles to the same object are equal, alive or not.
    bool operator==(const Ref& o) const { return live_ == o.live_; }
    // Like the engine's null test: a destroyed object equals nullptr.
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    LiveRef Live() const { return live_; }
    static Ref FromLive(LiveRef live) {
        Ref r;
        r.live_ = live;
        return r;
    }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("the object of this reference was destroyed or never set");
        return p;
    }
    LiveRef live_;
};

} // namespace Platform

template <class T>
struct std::hash<Platform::Ref<T>> {
    size_t operator()(const Platform::Ref<T>& r) const noexcept {
        auto l = r.Live();
        // size_t is 32 bits wide on some targets (WebAssembly): combine in 64 and hash that.
        return std::hash<uint64_t>{}((static_cast<uint64_t>(l.index) << 32) ^ l.generation);
    }
};
