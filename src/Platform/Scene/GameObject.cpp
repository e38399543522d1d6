/*
 * Builds game objects around their transform and attaches components, while two process-wide
 * counters record changes so that callers can compare numbers instead of walking the hierarchy.
 * Activity is not cached: it is worked out by climbing the parents, and both switching an object
 * on and attaching a component hand it to the engine's AwakeObject only if the whole chain is
 * active.
 */
#include "Platform/Scene/GameObject.h"

#include "Platform/Scene/Engine.h"
#include "Platform/Scene/ObjectStore.h"

#include <stdexcept>
#include <typeinfo>

namespace Platform {

namespace {
uint64_t g_structureVersion = 0;
uint64_t g_activationVersion = 0;
}

uint64_t GameObject::StructureVersion() { return g_structureVersion; }

uint64_t GameObject::ActivationVersion() { return g_activationVersion; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ++g_activationVersion;
}

void GameObject::NoteStructureChange() { ++g_structureVersion; }

// The transform goes in directly rather than through Attach, and must stay at index 0 because
// GetTransform casts the front component without a check.
GameObject::GameObject(std::string name, ObjectStore* store) : name_(std::move(name)), store_(store) {
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return Engine::Scene().CreateObject(std::move(name)); }

GameObject& GameObject::CreateTemplate(std::string name) { return Engine::Templates().CreateObject(std::move(name)); }

bool GameObject::IsTemplate() const { return store_ && store_->IsTemplateStore(); }

Transform& GameObject::GetTransform() const { return static_cast<Transform&>(*components_.front()); }

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->ParentPtr())
        if (!t->GetGameObject().active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    ++g_activationVersion;
    if (active && IsAlive() && ActiveInHierarchy()) Engine::AwakeObject(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // A copy of a component whose concrete type is not its tag would lose its type.
    Component& ref = *component;
    const auto* tag = static_cast<const std::type_info*>(ref.TypeTag());
    // Checked before the owner is set or the list grows, so a throw leaves the object unchanged
    // and the unique_ptr frees the component.
    if (!tag || *tag != typeid(ref))
        throw std::logic_error(std::string("component type ") + typeid(ref).name() +
                               " must derive from ComponentOf<itself>");
    component->owner_ = this;
    components_.push_back(std::move(component));
    NoteStructureChange();
    if (ActiveInHierarchy()) Engine::AwakeObject(*this);
    return ref;
}

} // namespace Platform
