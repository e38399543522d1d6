#include "Platform/Scene/ObjectStore.h"

#include <algorithm>

namespace Platform {

GameObject& ObjectStore::CreateObject(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), this));
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    roots_.push_back(&ref.GetTransform());
    return ref;
}

std::unique_ptr<GameObject> ObjectStore::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // Order of the flat list does not matter (hierarchy order lives in the transforms).
    *it = std::move(objects_.back());
    objects_.pop_back();
    return owned;
}

void ObjectStore::RemoveRoot(Transform& t) {
    auto it = std::find(roots_.begin(), roots_.end(), &t);
    if (it != roots_.end()) roots_.erase(it);
}

} // namespace Platform
