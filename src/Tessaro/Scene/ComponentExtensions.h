#pragma once
// Get-or-add: the object's component of type T, added when it has none.
#include "Platform/Scene/GameObject.h"

namespace Tessaro {

class ComponentExtensions {
public:
    template <class T>
    static T& AddIfNotExists(Platform::GameObject& gameObject) {
        if (T* existing = gameObject.GetComponent<T>().Get()) return *existing;
        return gameObject.AddComponent<T>();
    }
    // The same for the component's own object.
    template <class T>
    static T& AddIfNotExists(const Platform::Component& component) {
        return AddIfNotExists<T>(component.GetGameObject());
    }
};

} // namespace Tessaro
