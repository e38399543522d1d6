#pragma once
// Base of the components a scene holds exactly one of, reached as X::Instance()
// from anywhere. The instance is found in the loaded scene on first use (even
// before its own Awake ran), cached, and found again after the scene reloads.
// When the scene holds none, an object named "T" is created to carry one.
#include "Platform/Scene/Engine.h"

namespace Tessaro {

template <class T>
class MonoSingleton : public Platform::ComponentOf<T> {
public:
    static T& Instance() {
        if (T* cached = instance_.Get()) return *cached;
        instance_ = Platform::Engine::FindObjectOfType<T>();
        if (!instance_) instance_ = &Platform::GameObject::Create("T").template AddComponent<T>();
        return *instance_;
    }

protected:
    MonoSingleton() = default;
    MonoSingleton(const MonoSingleton& o) : Platform::ComponentOf<T>(o) {}

private:
    static inline Platform::Ref<T> instance_;
};

} // namespace Tessaro
