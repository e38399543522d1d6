#pragma once
// Owner of a set of game objects: the loaded scene, or the template store.
#include "Platform/Scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class ObjectStore {
public:
    ObjectStore(std::string name, bool isTemplateStore) : name_(std::move(name)), templates_(isTemplateStore) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool IsTemplateStore() const { return templates_; }

    GameObject& CreateObject(std::string name);
    // Hands ownership of a destroyed object to the caller (the engine's graveyard).
    std::unique_ptr<GameObject> Release(GameObject& object);

    const std::vector<Transform*>& Roots() const { return roots_; }
    void AddRoot(Transform& t) { roots_.push_back(&t); }
    void RemoveRoot(Transform& t);
    size_t ObjectCount() const { return objects_.size(); }

private:
    std::string name_;
    bool templates_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_; // non-owning, in hierarchy order
};

} // namespace Platform
