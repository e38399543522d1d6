#pragma once
// A game object: a name, an active flag, a layer, a transform and an ordered list
// of components. The scene (or the template store) owns game objects; a game
// object owns its components.
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class ObjectStore;

class GameObject final : public Object {
public:
    // Layer 2 is skipped by ray casts.
    static constexpr int IgnoreRaycastLayer = 2;

    // A new object at the root of the loaded scene.
    static GameObject& Create(std::string name);
    // A new template object: it lives outside the loaded scene, survives reloads,
    // is never found by scene searches and never runs hooks; copy it to use it.
    static GameObject& CreateTemplate(std::string name);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    bool IsTemplate() const;

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // The same, added to `out` (whose room a caller can keep from frame to frame).
    template <class T>
    void AppendComponentsInChildren(std::vector<Ref<T>>& out, bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const;

    size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(size_t i) const { return *components_.at(i); }

    // A number that changes whenever an object is created or destroyed, a component
    // added or removed, or a parent changed: what follows the hierarchy (the layout
    // of a user interface) can tell that nothing in it moved since it last looked.
    static uint64_t StructureVersion();
    static void NoteStructureChange();
    // A number that changes whenever an object is switched on or off or a component
    // enabled or disabled: with the structure version, what waits for its object to
    // become active can tell that nothing could have woken it.
    static uint64_t ActivationVersion();

private:
    friend class ObjectStore;
    friend class EngineState;
    friend class Engine;
    friend class Transform;
    GameObject(std::string name, ObjectStore* store);
    Component& Attach(std::unique_ptr<Component> component);
    template <class T, class Visit>
    bool VisitDepthFirst(bool includeInactive, Visit&& visit) const;

    std::string name_;
    bool active_ = true;
    int layer_ = 0;
    ObjectStore* store_; // non-owning: the store owns this object
    size_t storeIndex_ = 0; // position in the store's list, for removal in constant time
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace Platform

#include "Platform/Scene/Transform.h"

namespace Platform {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) return Ref<T>(t);
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) out.emplace_back(t);
    return out;
}

template <class T, class Visit>
bool GameObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !active_) return false;
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive())
            if (visit(t)) return true;
    const Transform& tr = GetTransform();
    for (size_t i = 0; i < tr.ChildCount(); ++i)
        if (tr.GetChild(i).GetGameObject().template VisitDepthFirst<T>(includeInactive, visit)) return true;
    return false;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    Ref<T> found;
    VisitDepthFirst<T>(includeInactive, [&](T* t) {
        found = Ref<T>(t);
        return true;
    });
    return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<Ref<T>>& out, bool includeInactive) const {
    VisitDepthFirst<T>(includeInactive, [&](T* t) {
        out.emplace_back(t);
        return false;
    });
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->ParentPtr())
        if (auto r = t->GetGameObject().GetComponent<T>()) return r;
    return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
    return GetGameObject().GetComponent<T>();
}

} // namespace Platform
