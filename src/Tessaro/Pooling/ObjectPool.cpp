#include "Tessaro/Pooling/ObjectPool.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Tessaro/Pooling/PoolingManager.h"

#include <algorithm>

namespace Tessaro {

using Platform::Engine;
using Platform::GameObject;
using Platform::Log;
using Platform::Ref;
using Platform::Time;
using Platform::Transform;

namespace {

constexpr const char* NotInitializedLine = "This pool can not be used, it's not initialized properly!";
constexpr const char* NullObjectLine = "The object you want to pool is null!!";

uint64_t NextPoolSerial() {
    static uint64_t next = 1;
    return next++;
}

} // namespace

ObjectPool::ObjectPool(std::string id, const Ref<GameObject>& templateObject, int minSize, int maxSize,
                       bool autoShrink, float autoReleaseDelay, const Ref<Transform>& parent)
    : serial_(NextPoolSerial()) {
    if (!templateObject) {
        Log::Error("You want to create an object pool for an object that is null!!");
        return;
    }
    // The pool's own hidden copy: later changes to the caller's template do not reach the pool.
    GameObject& copy = Engine::Instantiate(*templateObject, parent.Get());
    copy.SetActive(false);
    template_ = copy;

    parent_ = parent;
    id_ = std::move(id);
    minSize_ = std::max(minSize, 0);
    maxSize_ = std::max(maxSize, minSize_);
    currentSize_ = minSize_;

    for (int i = 0; i < currentSize_; ++i) {
        std::shared_ptr<PoolableObject> obj = CreateNewObject(template_, parent_, id_);
        (*obj->gameObject_).SetActive(false);
        obj->poolSerial_ = serial_;
        obj->place_ = PoolableObject::Place::Available;
        obj->slot_ = availableObjects_.insert(availableObjects_.end(), obj);
    }

    autoReleaseDelay_ = autoReleaseDelay;
    autoShrink_ = autoShrink;
    initialized_ = true;
}

std::shared_ptr<PoolableObject> ObjectPool::CreateNewObject(const Ref<GameObject>& templateObject,
                                                            const Ref<Transform>& parent, const std::string& poolId) {
    if (!templateObject) return nullptr;
    // The pool's template is hidden, so the copy starts hidden and does not wake yet.
    GameObject& copy = Engine::Instantiate(*templateObject, parent.Get());
    auto obj = std::make_shared<PoolableObject>(copy);
    obj->Init(poolId);
    return obj;
}

void ObjectPool::Forget(ObjectList& list, const std::shared_ptr<PoolableObject>& obj) {
    std::shared_ptr<PoolableObject> keep = obj; // the list entry may be the caller's only reference
    list.erase(keep->slot_);
    keep->place_ = PoolableObject::Place::Nowhere;
    --currentSize_;
}

std::shared_ptr<PoolableObject> ObjectPool::TakeNext() {
    for (;;) {
        if (!availableObjects_.empty()) {
            auto it = std::prev(availableObjects_.end());
            std::shared_ptr<PoolableObject> obj = *it;
            if (!obj->gameObject_) { // destroyed by someone else while it waited here
                Forget(availableObjects_, obj);
                continue;
            }
            inUseObjects_.splice(inUseObjects_.end(), availableObjects_, it);
            obj->place_ = PoolableObject::Place::InUse;
            return obj;
        }
        if (currentSize_ < maxSize_) {
            std::shared_ptr<PoolableObject> obj = CreateNewObject(template_, parent_, id_);
            if (!obj) return nullptr; // the pool's own template copy is gone
            ++currentSize_;
            obj->poolSerial_ = serial_;
            obj->place_ = PoolableObject::Place::InUse;
            obj->slot_ = inUseObjects_.insert(inUseObjects_.end(), obj);
            return obj;
        }
        if (inUseObjects_.empty()) return nullptr;
        std::shared_ptr<PoolableObject> first = inUseObjects_.front();
        if (!first->gameObject_) {
            Forget(inUseObjects_, first);
            continue;
        }
        // Every object is out: the longest-used one is handed out again, without
        // being given back first. First and last entries swap places.
        auto firstIt = inUseObjects_.begin();
        auto lastIt = std::prev(inUseObjects_.end());
        if (firstIt != lastIt) {
            inUseObjects_.splice(firstIt, inUseObjects_, lastIt);
            inUseObjects_.splice(inUseObjects_.end(), inUseObjects_, firstIt);
        }
        return first;
    }
}

std::shared_ptr<PoolableObject> ObjectPool::GetObject() {
    if (!initialized_) {
        Log::Error(NotInitializedLine);
        return nullptr;
    }
    std::shared_ptr<PoolableObject> obj = TakeNext();
    if (!obj) return nullptr;

    lastObjectGetTime_ = Time::Seconds();
    (*obj->gameObject_).SetActive(true);
    obj->OnUse();
    if (autoReleaseDelay_ != NeverRelease) PoolingManager::Instance().QueueObjectRelease(obj, autoReleaseDelay_);
    return obj;
}

bool ObjectPool::TryPoolObject(const std::shared_ptr<PoolableObject>& obj) {
    if (!initialized_) {
        Log::Error(NotInitializedLine);
        return false;
    }
    if (!obj) {
        Log::Error(NullObjectLine);
        return false;
    }
    if (obj->poolId_ != id_ || !Owns(*obj)) {
        Log::Error("You want to put an object back in this pool, but it doesn't belong here!!");
        return false;
    }
    if (!obj->gameObject_) {
        // Its scene object was destroyed: there is nothing to take back, and the
        // pool stops counting it so that it can make a new one.
        if (obj->place_ == PoolableObject::Place::InUse) Forget(inUseObjects_, obj);
        Log::Error(NullObjectLine);
        return false;
    }
    if (obj->place_ != PoolableObject::Place::InUse) {
        // Taking it twice would let two later GetObject calls hand out one object.
        Log::Warning("You want to put an object back in this pool, but it's not in use!!");
        return false;
    }

    availableObjects_.splice(availableObjects_.end(), inUseObjects_, obj->slot_);
    obj->place_ = PoolableObject::Place::Available;

    obj->OnReleased();
    // A release listener may have destroyed it (the next GetObject drops it then)
    // or taken it straight out again (then it stays as its new user has it).
    GameObject* go = obj->gameObject_.Get();
    if (go && obj->place_ == PoolableObject::Place::Available) {
        go->GetTransform().SetParent(parent_.Get(), true);
        go->SetActive(false);
    }
    return true;
}

void ObjectPool::Update() {
    if (!autoShrink_ || static_cast<int>(availableObjects_.size()) <= minSize_) return;
    const float now = Time::Seconds();
    if (!(now > lastObjectGetTime_ + ShrinkQuietSeconds)) return;
    if (!(now > nextShrinkTime_)) return;

    std::shared_ptr<PoolableObject> obj = availableObjects_.back();
    Forget(availableObjects_, obj);
    Engine::Destroy(obj->gameObject_);

    nextShrinkTime_ = now + ShrinkStepSeconds;
}

} // namespace Tessaro
