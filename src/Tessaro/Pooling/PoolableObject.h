#pragma once
// One pooled copy of a template object: the scene object itself, the id of the
// pool it belongs to, and two notifications for its users, one when it is handed
// out and one when it is given back.
#include "Platform/Scene/Event.h"
#include "Platform/Scene/GameObject.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace Tessaro {

class ObjectPool;

class PoolableObject {
public:
    // Called when the object is given back to its pool, while it is still shown
    // and still where its user put it.
    Platform::Event<> OnReleasedEvent;
    // Called each time the object is handed out.
    Platform::Event<> OnUseEvent;

    explicit PoolableObject(Platform::GameObject& gameObject) : gameObject_(gameObject) {}
    PoolableObject(const PoolableObject&) = delete;
    PoolableObject& operator=(const PoolableObject&) = delete;

    // Sets the pool id; a second call is refused, so an object never changes pool.
    void Init(std::string newPoolId);
    // Nothing before Init.
    const std::optional<std::string>& PoolId() const { return poolId_; }

    // The pooled copy; tests absent once something destroyed it.
    const Platform::Ref<Platform::GameObject>& gameObject() const { return gameObject_; }
    // Raises MissingReferenceError once the scene object was destroyed.
    Platform::Transform& transform() const { return gameObject_->GetTransform(); }

    // Most pooled objects have no listeners; skipping the call keeps a round trip cheap.
    void OnUse() {
        if (OnUseEvent.ListenerCount() != 0) OnUseEvent.Invoke();
    }
    void OnReleased() {
        if (OnReleasedEvent.ListenerCount() != 0) OnReleasedEvent.Invoke();
    }

private:
    friend class ObjectPool;

    bool isInitialized_ = false;
    std::optional<std::string> poolId_;
    Platform::Ref<Platform::GameObject> gameObject_;

    // Where the pool keeps this object: giving it back costs the same however
    // many objects are out, and a second give-back is recognised and refused.
    // The pool's serial (not its address) ties the slot to the list it is in.
    enum class Place { Nowhere, Available, InUse };
    Place place_ = Place::Nowhere;
    uint64_t poolSerial_ = 0;
    std::list<std::shared_ptr<PoolableObject>>::iterator slot_;
};

} // namespace Tessaro
