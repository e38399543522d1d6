#pragma once
// Ready-made copies of one template object. The pool creates `minSize` copies up
// front, hands them out shown and takes them back hidden, grows on demand up to
// `maxSize`, hands out again the longest-used object once every object is out,
// can shrink back towards `minSize` after a quiet minute, and can have every
// object it hands out given back automatically after a fixed delay (through the
// pooling manager).
//
// Objects move between two lists without being copied or reallocated: giving one
// back, whatever its place among the objects in use, costs the same.
#include "Tessaro/Pooling/PoolableObject.h"

#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <string>

namespace Tessaro {

class ObjectPool {
public:
    using ObjectList = std::list<std::shared_ptr<PoolableObject>>;
    static constexpr float NeverRelease = std::numeric_limits<float>::infinity();
    // A pool shrinks only after this long without a GetObject, one object per step.
    static constexpr float ShrinkQuietSeconds = 60.0f;
    static constexpr float ShrinkStepSeconds = 0.5f;

    // A missing template leaves the pool unusable (logged once here, and again at
    // every use). Negative sizes count as 0.
    ObjectPool(std::string id, const Platform::Ref<Platform::GameObject>& templateObject, int minSize, int maxSize,
               bool autoShrink, float autoReleaseDelay, const Platform::Ref<Platform::Transform>& parent);
    // Objects hold their place in this pool's lists, so a pool is never copied.
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Dropping a pool destroys nothing: its template copy and objects stay in the scene.
    ~ObjectPool() = default;

    const std::string& Id() const { return id_; }

    // A shown object whose use listeners ran, or nullptr when the pool is unusable
    // or has nothing it could hand out (a pool of size 0).
    std::shared_ptr<PoolableObject> GetObject();
    // Takes an object back: hidden, under the pool's parent, world pose kept.
    // Refused (false) for an object of another pool and for one that is not in use.
    bool TryPoolObject(const std::shared_ptr<PoolableObject>& obj);
    // One shrink step when due; the pool's owner calls it as often as it likes.
    void Update();

    bool IsInitialized() const { return initialized_; }
    int MinSize() const { return minSize_; }
    int MaxSize() const { return maxSize_; }
    int CurrentSize() const { return currentSize_; }
    bool AutoShrink() const { return autoShrink_; }
    float AutoReleaseDelay() const { return autoReleaseDelay_; }
    // Last given back first: the next GetObject takes the back entry.
    const ObjectList& AvailableObjects() const { return availableObjects_; }
    // In the order handed out.
    const ObjectList& InUseObjects() const { return inUseObjects_; }
    const Platform::Ref<Platform::GameObject>& Template() const { return template_; }
    const Platform::Ref<Platform::Transform>& Parent() const { return parent_; }

private:
    static std::shared_ptr<PoolableObject> CreateNewObject(const Platform::Ref<Platform::GameObject>& templateObject,
                                                           const Platform::Ref<Platform::Transform>& parent,
                                                           const std::string& poolId);
    // The object to hand out next, or nullptr; drops objects destroyed behind the pool's back.
    std::shared_ptr<PoolableObject> TakeNext();
    void Forget(ObjectList& list, const std::shared_ptr<PoolableObject>& obj);
    bool Owns(const PoolableObject& obj) const { return obj.poolSerial_ == serial_; }

    Platform::Ref<Platform::GameObject> template_;
    Platform::Ref<Platform::Transform> parent_;
    std::string id_;
    ObjectList availableObjects_;
    ObjectList inUseObjects_;
    int minSize_ = 0;
    int maxSize_ = 0;
    int currentSize_ = 0;
    bool initialized_ = false;
    float lastObjectGetTime_ = 0.0f;
    bool autoShrink_ = false;
    float nextShrinkTime_ = 0.0f;
    float autoReleaseDelay_ = NeverRelease;
    uint64_t serial_;
};

} // namespace Tessaro
