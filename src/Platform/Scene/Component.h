#pragma once
// A component is a piece of behaviour attached to a game object. The engine calls
// its hooks at fixed points of its life:
//   Awake    when it is created (for a copied hierarchy: during the copy, in
//            hierarchy order; for a scene load: after the scene data was built);
//   Start    once, at the start of the first frame in which it is active;
//   Update   every frame while active and enabled;
//   OnGUI    in the immediate-mode GUI pass of every frame;
//   OnDestroy when it or its object is destroyed.
#include "Platform/Scene/ReferenceVisitor.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Platform {

class GameObject;
class Transform;
class Sequence;
class SequenceHandle;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    const std::string& Name() const;

    // Disabled components get no Update or OnGUI; colliders, images and renderers
    // also use it as their on/off switch.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    Ref<T> GetComponent() const;

    // Starts a timed sequence hosted by this component. Its first step runs inside
    // this call; it ends silently when this component or its object is destroyed
    // or the object is deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    void StopAllSequences();

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}

    // Called on every component of an original right before it is copied, so a
    // template can finish building itself on first use.
    virtual void OnBeforeCopy() {}

    // A fresh copy of this component's data, not yet attached to any object.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lists every Ref (and every engine event with stored listeners) the component holds.
    virtual void VisitReferences(ReferenceVisitor&) {}

    virtual bool WantsUpdate() const { return false; }
    virtual bool WantsGUI() const { return false; }

    // Identity of the component's concrete type: lets searches for a final type
    // compare one pointer instead of running a dynamic cast per component.
    const void* TypeTag() const { return typeTag_; }
    template <class T>
    static const void* TagOf() {
        return &typeid(T);
    }

protected:
    Component() = default;
    Component(const Component& other);
    void SetTypeTag(const void* tag) { typeTag_ = tag; }

private:
    friend class GameObject;
    friend class Engine;
    friend class EngineState;
    GameObject* owner_ = nullptr; // non-owning: the game object owns this component
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    const void* typeTag_ = nullptr;
};

// The component as a T, or nullptr: a tag comparison for final types.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_final_v<T>) {
        return c->TypeTag() == Component::TagOf<T>() ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

// Base for concrete components: gives them Clone and tells the engine whether the
// type has Update / OnGUI hooks, so the frame loop only visits those that do.
// Every concrete component derives from ComponentOf<Itself> (or from a base that
// does, like MonoSingleton<Itself>); attaching one that does not is refused.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool WantsUpdate() const override {
        return !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
    }
    bool WantsGUI() const override {
        return !std::is_same_v<decltype(&Derived::OnGUI), void (Component::*)()>;
    }

protected:
    ComponentOf() { this->SetTypeTag(Component::TagOf<Derived>()); }
    ComponentOf(const ComponentOf& o) : Base(o) { this->SetTypeTag(Component::TagOf<Derived>()); }
    // Passes constructor arguments on to the base.
    template <class A, class... More>
        requires(!std::is_same_v<std::decay_t<A>, ComponentOf>)
    explicit ComponentOf(A&& a, More&&... more) : Base(std::forward<A>(a), std::forward<More>(more)...) {
        this->SetTypeTag(Component::TagOf<Derived>());
    }
};

} // namespace Platform
