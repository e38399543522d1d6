#include "Tessaro/Pooling/PoolingManager.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"

#include <cmath>

namespace Tessaro {

using Platform::GameObject;
using Platform::Quaternion;
using Platform::Ref;
using Platform::Transform;
using Platform::Vector3;

namespace {
constexpr size_t InitialPoolRoom = 50;
}

PoolingManager::PoolingManager() { pools_.reserve(InitialPoolRoom); }

PoolingManager::PoolingManager(const PoolingManager& other) : MonoSingleton<PoolingManager>(other) {
    pools_.reserve(InitialPoolRoom);
}

std::string PoolingManager::PoolIdOf(const GameObject& templateObject) {
    return std::to_string(templateObject.GetInstanceID());
}

std::shared_ptr<ObjectPool> PoolingManager::FindPool(const std::string& poolId) const {
    auto it = pools_.find(poolId);
    return it == pools_.end() ? nullptr : it->second;
}

std::shared_ptr<ObjectPool> PoolingManager::CreatePool(const Ref<GameObject>& templateObject, int minSize,
                                                       int maxSize, bool autoShrink, float autoReleaseDelay) {
    const GameObject* templ = templateObject.Get();
    if (!templ) {
        if (templateObject.Live().index == 0) return nullptr; // no template at all
        // A destroyed template no longer tells its instance id, so its pool cannot
        // be filed under it; the caller still gets a pool that reports every use.
        return std::make_shared<ObjectPool>(std::string(), templateObject, minSize, maxSize, autoShrink,
                                            autoReleaseDelay, Ref<Transform>(GetTransform()));
    }
    std::string id = PoolIdOf(*templ);
    if (auto found = FindPool(id)) return found;
    auto pool = std::make_shared<ObjectPool>(id, templateObject, minSize, maxSize, autoShrink, autoReleaseDelay,
                                             Ref<Transform>(GetTransform()));
    pools_.emplace(std::move(id), pool);
    return pool;
}

ObjectPool* PoolingManager::PoolFor(const Ref<GameObject>& templateObject) {
    const GameObject* templ = templateObject.Get();
    if (!templ) return nullptr;
    // Effects are usually taken from one template many times in a row.
    if (lastPool_ && templateObject.Live() == lastTemplate_) return lastPool_;
    auto it = pools_.find(PoolIdOf(*templ));
    ObjectPool* pool = it != pools_.end()
                           ? it->second.get()
                           : CreatePool(templateObject, DefaultMinSize, DefaultMaxSize, true, ObjectPool::NeverRelease).get();
    lastTemplate_ = templateObject.Live();
    lastPool_ = pool; // pools are never removed, so this stays valid
    return pool;
}

namespace {

// Sets a world pose in one step. The parent chain's inverse is applied level by
// level from the root down (undo the offset, then the rotation, then the scale),
// which is exact for any chain and much cheaper than inverting its world matrix.
void SetWorldPose(Transform& t, Vector3 position, Quaternion rotation) {
    constexpr int MaxDepth = 64;
    const Transform* chain[MaxDepth];
    int depth = 0;
    for (const Transform* a = t.ParentPtr(); a != nullptr; a = a->ParentPtr()) {
        if (depth == MaxDepth) { // deeper than any real scene: leave it to the engine
            t.SetPosition(position);
            t.SetRotation(rotation);
            return;
        }
        chain[depth++] = a;
    }
    auto unscale = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    for (int i = depth - 1; i >= 0; --i) {
        const Transform& a = *chain[i];
        const Quaternion undo = Quaternion::Inverse(a.LocalRotation());
        const Vector3 p = undo * (position - a.LocalPosition());
        const Vector3 s = a.LocalScale();
        position = {unscale(p.x, s.x), unscale(p.y, s.y), unscale(p.z, s.z)};
        rotation = undo * rotation;
    }
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
}

} // namespace

void PoolingManager::Place(PoolableObject& obj, Vector3 position, Quaternion rotation) {
    // A use listener may have destroyed it; there is nothing left to place then.
    if (GameObject* go = obj.gameObject().Get()) SetWorldPose(go->GetTransform(), position, rotation);
}

void PoolingManager::Place(PoolableObject& obj, Vector3 position, Quaternion rotation, const Ref<Transform>& parent) {
    Place(obj, position, rotation);
    if (GameObject* go = obj.gameObject().Get()) go->GetTransform().SetParent(parent.Get(), true);
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const Ref<GameObject>& templateObject, Vector3 position,
                                                          Quaternion rotation, const Ref<Transform>& parent) {
    ObjectPool* pool = PoolFor(templateObject);
    if (!pool) return nullptr;
    std::shared_ptr<PoolableObject> obj = pool->GetObject();
    if (obj) Place(*obj, position, rotation, parent);
    return obj;
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const Ref<GameObject>& templateObject, Vector3 position,
                                                          Quaternion rotation) {
    ObjectPool* pool = PoolFor(templateObject);
    if (!pool) return nullptr;
    std::shared_ptr<PoolableObject> obj = pool->GetObject();
    if (obj) Place(*obj, position, rotation);
    return obj;
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const std::string& poolId) {
    auto it = pools_.find(poolId);
    if (it == pools_.end()) return nullptr;
    return it->second->GetObject();
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const std::string& poolId, Vector3 position,
                                                          Quaternion rotation, const Ref<Transform>& parent) {
    std::shared_ptr<PoolableObject> obj = GetObject(poolId);
    if (obj) Place(*obj, position, rotation, parent);
    return obj;
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const std::string& poolId, Vector3 position,
                                                          Quaternion rotation) {
    std::shared_ptr<PoolableObject> obj = GetObject(poolId);
    if (obj) Place(*obj, position, rotation);
    return obj;
}

bool PoolingManager::ReleaseObject(const std::shared_ptr<PoolableObject>& obj) {
    if (!obj) return false;
    static const std::string noId;
    const std::string& id = obj->PoolId() ? *obj->PoolId() : noId;
    // The pool asked for last is filed under its id, so it can answer for that id.
    if (lastPool_ && id == lastPool_->Id()) return lastPool_->TryPoolObject(obj);
    auto it = pools_.find(id);
    if (it == pools_.end()) {
        Platform::Log::Info("KeyNotFound: " + id);
        return false;
    }
    return it->second->TryPoolObject(obj);
}

void PoolingManager::QueueObjectRelease(const std::shared_ptr<PoolableObject>& obj, float delay) {
    float due = Platform::Time::Seconds() + delay;
    // An infinite or undefined due time would never fall due and cannot be made
    // unique; a NaN key would also break the queue's ordering.
    if (!std::isfinite(due)) return;
    while (objectsToRelease_.count(due) != 0) {
        const float jittered = due + Platform::Random::Range(MinReleaseJitter, MaxReleaseJitter);
        // Far into a run the jitter can be lost to rounding; step to the next float then.
        due = jittered > due ? jittered : std::nextafter(due, INFINITY);
    }
    objectsToRelease_.emplace(due, obj);
}

void PoolingManager::Update() {
    if (objectsToRelease_.empty()) return;
    auto first = objectsToRelease_.begin();
    if (!(Platform::Time::Seconds() > first->first)) return;
    std::shared_ptr<PoolableObject> obj = std::move(first->second);
    // The entry goes first, so that whatever a release listener does (queue more,
    // run this step again, fail) it cannot be released twice or stay behind.
    objectsToRelease_.erase(first);
    // An object destroyed while it waited cannot be given back: dropped, unreleased.
    if (obj && obj->gameObject()) ReleaseObject(obj);
}

} // namespace Tessaro
