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
    void SetEnabled(bool enabled) { enabled_ = enabled; }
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

    // A fresh copy of this component's data, not yet attached to any object.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lists every Ref (and every engine event with stored listeners) the component holds.
    virtual void VisitReferences(ReferenceVisitor&) {}

    virtual bool WantsUpdate() const { return false; }
    virtual bool WantsGUI() const { return false; }

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Engine;
    friend class EngineState;
    GameObject* owner_ = nullptr; // non-owning: the game object owns this component
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Base for concrete components: gives them Clone and tells the engine whether the
// type has Update / OnGUI hooks, so the frame loop only visits those that do.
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
    using Base::Base;
};

} // namespace Platform
