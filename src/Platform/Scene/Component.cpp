/*
 * Answers a component's questions through its owning game object; the getters throw
 * MissingReferenceError while there is no owner.
 */
#include "Platform/Scene/Component.h"

#include "Platform/Scene/GameObject.h"

namespace Platform {

// Of Component's own fields only enabled_ carries over, so a copy starts unattached, with Awake
// and Start still to come.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

GameObject& Component::GetGameObject() const {
    if (!owner_) throw MissingReferenceError("component is not attached to a game object");
    return *owner_;
}

Transform& Component::GetTransform() const { return GetGameObject().GetTransform(); }

const std::string& Component::Name() const { return GetGameObject().Name(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && IsAlive() && owner_ && owner_->ActiveInHierarchy();
}

} // namespace Platform
