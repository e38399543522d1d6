#pragma once
// The one place through which pools are made, found and fed. Pools are kept by
// id (a template's instance id as decimal text, so one template always maps to
// one pool); objects are handed out already placed, given back to the pool they
// came from, and timed releases wait in a queue ordered by due time that the
// per-frame step works off, at most one release per frame.
#include "Tessaro/Pooling/ObjectPool.h"
#include "Tessaro/Scene/MonoSingleton.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Tessaro {

class PoolingManager final : public MonoSingleton<PoolingManager> {
public:
    static constexpr int DefaultMinSize = 10;
    static constexpr int DefaultMaxSize = 30;
    static constexpr float MinReleaseJitter = 0.05f;
    static constexpr float MaxReleaseJitter = 0.5f;

    PoolingManager();
    // Pools and queued releases belong to one manager: a copy starts empty.
    PoolingManager(const PoolingManager& other);

    // The template's pool, made with these settings if it does not exist yet;
    // nullptr without a template. A template that was destroyed gives an unusable pool.
    std::shared_ptr<ObjectPool> CreatePool(const Platform::Ref<Platform::GameObject>& templateObject, int minSize,
                                           int maxSize, bool autoShrink,
                                           float autoReleaseDelay = ObjectPool::NeverRelease);

    // By template: the pool is made on first use (10 up front, at most 30,
    // shrinking allowed, no automatic release). The object gets the world pose;
    // with a parent it is moved under it keeping that pose (nullptr: a root).
    std::shared_ptr<PoolableObject> GetObject(const Platform::Ref<Platform::GameObject>& templateObject,
                                              Platform::Vector3 position, Platform::Quaternion rotation,
                                              const Platform::Ref<Platform::Transform>& parent);
    std::shared_ptr<PoolableObject> GetObject(const Platform::Ref<Platform::GameObject>& templateObject,
                                              Platform::Vector3 position, Platform::Quaternion rotation);
    // By pool id: never makes a pool.
    std::shared_ptr<PoolableObject> GetObject(const std::string& poolId, Platform::Vector3 position,
                                              Platform::Quaternion rotation,
                                              const Platform::Ref<Platform::Transform>& parent);
    std::shared_ptr<PoolableObject> GetObject(const std::string& poolId, Platform::Vector3 position,
                                              Platform::Quaternion rotation);
    std::shared_ptr<PoolableObject> GetObject(const std::string& poolId);

    bool ReleaseObject(const std::shared_ptr<PoolableObject>& obj);
    // Schedules ReleaseObject(obj) for engine time + delay. Due times are unique:
    // one already taken is jittered until it is free. A delay that never falls
    // due (infinite or not a number) queues nothing.
    void QueueObjectRelease(const std::shared_ptr<PoolableObject>& obj, float delay);

    // The per-frame step: gives back the earliest queued object once its due
    // time has passed. An object destroyed while it waited is dropped unreleased.
    void Update() override;

    // The pool id a template maps to.
    static std::string PoolIdOf(const Platform::GameObject& templateObject);
    std::shared_ptr<ObjectPool> FindPool(const std::string& poolId) const;
    size_t PoolCount() const { return pools_.size(); }
    // Due time to object, earliest first.
    const std::map<float, std::shared_ptr<PoolableObject>>& ReleaseQueue() const { return objectsToRelease_; }

private:
    static void Place(PoolableObject& obj, Platform::Vector3 position, Platform::Quaternion rotation);
    static void Place(PoolableObject& obj, Platform::Vector3 position, Platform::Quaternion rotation,
                      const Platform::Ref<Platform::Transform>& parent);
    // The template's pool, made with the default settings on first use; nullptr without a template.
    ObjectPool* PoolFor(const Platform::Ref<Platform::GameObject>& templateObject);

    std::unordered_map<std::string, std::shared_ptr<ObjectPool>> pools_;
    std::map<float, std::shared_ptr<PoolableObject>> objectsToRelease_;
    // The pool of the template asked for last (non-owning: `pools_` holds it).
    Platform::LiveRef lastTemplate_;
    ObjectPool* lastPool_ = nullptr;
};

} // namespace Tessaro
