/*
 * Keeps objects in a flat owning list, each knowing its slot, beside an ordered list of root
 * transforms; a new object enters both, while Release touches only the flat one.
 */
#include "Platform/Scene/ObjectStore.h"

#include <algorithm>

namespace Platform {

GameObject& ObjectStore::CreateObject(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), this));
    GameObject& ref = *object;
    ref.storeIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    roots_.push_back(&ref.GetTransform());
    GameObject::NoteStructureChange();
    return ref;
}

std::unique_ptr<GameObject> ObjectStore::Release(GameObject& object) {
    size_t i = object.storeIndex_;
    // A released object keeps its old index, so the slot must still hold this very object; a
    // second release returns null.
    if (i >= objects_.size() || objects_[i].get() != &object) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    // Order of the flat list does not matter (hierarchy order lives in the transforms).
    if (i + 1 != objects_.size()) {
        // With five objects, releasing index 1 moves the one at index 4 there and sets its
        // storeIndex_ to 1.
        objects_[i] = std::move(objects_.back());
        objects_[i]->storeIndex_ = i;
    }
    objects_.pop_back();
    return owned;
}

void ObjectStore::RemoveRoot(Transform& t) {
    auto it = std::find(roots_.begin(), roots_.end(), &t);
    if (it != roots_.end()) roots_.erase(it);
}

} // namespace Platform
