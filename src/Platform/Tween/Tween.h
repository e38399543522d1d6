#pragma once
// The tweening service: animates one value of a target over time.
//
//   Tweens::LocalMove(t, {0, 1, 0}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
//
// A tween takes its start value when it starts (after its delay), runs on scaled
// time unless SetUpdate(true) asks for unscaled time, and is dropped silently when
// its target is destroyed. Stopping the tweens of a target (Kill) halts them where
// they are: no final value, no callback. Tweens advance once per frame, after the
// timed sequences (see Engine.h).
#include "Platform/Math/Color.h"
#include "Platform/Math/Quaternion.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

class Transform;

enum class RotateMode {
    Fast,           // shortest way to the target rotation
    FastBeyond360,  // the Euler angles themselves are interpolated, so 360 is a full turn
};

// A handle to a running tween. Once the tween has completed or was killed, the
// handle is inactive and every setter is a no-op.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetUpdate(bool unscaledTime);
    TweenHandle& OnComplete(std::function<void()> callback);

    bool IsActive() const;
    // Stops the tween; with complete it jumps to its end value and calls back first.
    void Kill(bool complete = false);

    bool operator==(const TweenHandle&) const = default;

private:
    friend class Tweens;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// What a generic tween animates: a key to find it by (for Kill) and a liveness
// test (an engine object, or a shared object held weakly).
struct TweenTarget {
    const void* key = nullptr;
    LiveRef live;
    std::weak_ptr<const void> weak;
    bool usesLive = false;
    bool usesWeak = false;

    static TweenTarget Object(const Platform::Object& o) {
        TweenTarget t;
        t.key = &o;
        t.live = o.GetLiveRef();
        t.usesLive = true;
        return t;
    }
    template <class T>
    static TweenTarget Shared(const std::shared_ptr<T>& p) {
        TweenTarget t;
        t.key = p.get();
        t.weak = std::static_pointer_cast<const void>(p);
        t.usesWeak = true;
        return t;
    }
};

class Tweens {
public:
    static TweenHandle LocalMoveX(Transform& t, float to, float duration);
    static TweenHandle LocalMoveY(Transform& t, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& t, float to, float duration);
    static TweenHandle LocalMove(Transform& t, Vector3 to, float duration);
    static TweenHandle MoveY(Transform& t, float worldY, float duration);
    static TweenHandle Scale(Transform& t, float uniform, float duration);
    static TweenHandle LocalRotate(Transform& t, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    // A colour read and written through the given functions (material colours use this).
    static TweenHandle ColorTo(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
                               Color to, float duration);
    // An integer counter; onUpdate gets the current value at every update, the end value last.
    static TweenHandle Counter(int from, int to, float duration, std::function<void(int)> onUpdate,
                               TweenTarget target = {});

    // Stops every tween of the target without completing it. Returns how many.
    static int Kill(const Object& target);
    static int KillKey(const void* key);

    static Ease DefaultEase() { return defaultEase_; }
    static void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

    static size_t ActiveCount();
    // Advances every tween by this frame's time (called by the frame loop).
    static void Tick(float deltaTime, float unscaledDeltaTime);
    static void Reset();

private:
    friend class TweenHandle;
    static inline Ease defaultEase_ = Ease::OutQuad;
};

} // namespace Platform
