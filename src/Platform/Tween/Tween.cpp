/*
 * Keeps the tweens in one shared pool of reusable slots and advances them frame by frame. A
 * factory fills a slot and returns a handle of index and generation; each handle call looks the
 * slot up again, so a stale handle finds nothing. Tick waits out the delay, captures the start
 * value, writes eased values and releases the slot at the end. A released slot stays in the active
 * list until Tick or Reset clears it out, and only then can it be reused. The pool has no lock, so
 * calls must not overlap across threads.
 */
#include "Platform/Tween/Tween.h"

#include "Platform/Core/Guarded.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Scene/Transform.h"

#include <vector>

namespace Platform {

namespace {

// Decides which fields of TweenData count. The single-axis kinds keep their number in from.x and
// to.x whichever axis they move.
enum class Kind { LocalX, LocalY, LocalZ, LocalMove, WorldY, Scale, RotateFast, RotateEuler, Color, Counter };

struct TweenData {
    // Outlives the tween: Release raises it so that handles to the previous user of the slot stop
    // matching.
    uint32_t generation = 1;
    bool inUse = false;
    Kind kind = Kind::LocalX;
    TweenTarget target;
    Vector3 from, to;
    Quaternion fromRotation, toRotation;
    Platform::Color fromColor, toColor;
    int fromInt = 0, toInt = 0;
    // The delay counts down to zero before the start; elapsed counts only the time after it.
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    std::function<void()> onComplete;
    std::function<void(int)> onCounter;
    std::function<Platform::Color()> getColor;
    std::function<void(Platform::Color)> setColor;
};

struct Pool {
    std::vector<TweenData> slots = std::vector<TweenData>(1); // slot 0 unused
    std::vector<uint32_t> free;
    // Released slots still listed in `active`; reusable only once the list is compacted,
    // or a reused slot would be listed (and advanced) twice.
    std::vector<uint32_t> released;
    // May still name released slots between two ticks, so readers must check inUse.
    std::vector<uint32_t> active; // in creation order
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

// Index 0 is refused, which makes a default-constructed handle inactive. The pointer holds only
// until the slot vector grows, so it must not be kept across the creation of another tween.
TweenData* Find(uint32_t index, uint32_t generation) {
    Pool& p = ThePool();
    if (index == 0 || index >= p.slots.size()) return nullptr;
    TweenData& d = p.slots[index];
    return d.inUse && d.generation == generation ? &d : nullptr;
}

// A target with neither test, such as the default one of Counter, counts as alive and its tween
// runs to the end.
bool TargetAlive(const TweenData& d) {
    if (d.target.usesLive && !d.target.live.IsAlive()) return false;
    if (d.target.usesWeak && d.target.weak.expired()) return false;
    return true;
}

Transform* TargetTransform(const TweenData& d) {
    // The cast is unchecked. It relies on the transform kinds being created only by the factories
    // that take a Transform.
    return static_cast<Transform*>(static_cast<Object*>(d.target.live.Resolve()));
}

// Ends a tween without calling it back. Emptying the functions and the target frees what they hold
// now rather than when the slot is next used. The index goes to released, not free, because the
// active list still contains it.
void Release(uint32_t index) {
    Pool& p = ThePool();
    TweenData& d = p.slots[index];
    d.inUse = false;
    ++d.generation;
    d.onComplete = nullptr;
    d.onCounter = nullptr;
    d.getColor = nullptr;
    d.setColor = nullptr;
    d.target = {};
    p.released.push_back(index);
}

// Captures the start value at the moment the tween starts.
void Begin(TweenData& d) {
    d.started = true;
    if (d.kind == Kind::Color) {
        // Without a getter the start stays at the default colour of the slot.
        d.fromColor = d.getColor ? d.getColor() : d.fromColor;
        return;
    }
    // A counter got its start value from the factory, so there is nothing to read.
    if (d.kind == Kind::Counter) return;
    Transform* t = TargetTransform(d);
    if (!t) return;
    switch (d.kind) {
    case Kind::LocalX: d.from.x = t->LocalPosition().x; break;
    case Kind::LocalY: d.from.x = t->LocalPosition().y; break;
    case Kind::LocalZ: d.from.x = t->LocalPosition().z; break;
    case Kind::LocalMove: d.from = t->LocalPosition(); break;
    case Kind::WorldY: d.from.x = t->Position().y; break;
    case Kind::Scale: d.from = t->LocalScale(); break;
    case Kind::RotateFast: d.fromRotation = t->LocalRotation(); break;
    case Kind::RotateEuler: d.from = t->LocalEulerAngles(); break;
    default: break;
    }
}

// Writes the value at eased progress e, which can lie outside 0 to 1 for the back and elastic
// curves; hence the unclamped interpolation throughout.
void Apply(TweenData& d, float e) {
    auto lerp = [e](float a, float b) { return a + (b - a) * e; };
    if (d.kind == Kind::Color) {
        if (d.setColor)
            d.setColor({lerp(d.fromColor.r, d.toColor.r), lerp(d.fromColor.g, d.toColor.g),
                        lerp(d.fromColor.b, d.toColor.b), lerp(d.fromColor.a, d.toColor.a)});
        return;
    }
    if (d.kind == Kind::Counter) {
        int v = Mathf::RoundToInt(lerp(static_cast<float>(d.fromInt), static_cast<float>(d.toInt)));
        if (d.onCounter) Guarded("a tween's update callback", [&] { d.onCounter(v); });
        return;
    }
    Transform* t = TargetTransform(d);
    if (!t) return;
    switch (d.kind) {
    // The position is read afresh and one axis replaced, so tweens on different axes of one
    // transform can run together.
    case Kind::LocalX: { Vector3 p = t->LocalPosition(); p.x = lerp(d.from.x, d.to.x); t->SetLocalPosition(p); break; }
    case Kind::LocalY: { Vector3 p = t->LocalPosition(); p.y = lerp(d.from.x, d.to.x); t->SetLocalPosition(p); break; }
    case Kind::LocalZ: { Vector3 p = t->LocalPosition(); p.z = lerp(d.from.x, d.to.x); t->SetLocalPosition(p); break; }
    case Kind::LocalMove: t->SetLocalPosition(Vector3::LerpUnclamped(d.from, d.to, e)); break;
    case Kind::WorldY: { Vector3 p = t->Position(); p.y = lerp(d.from.x, d.to.x); t->SetPosition(p); break; }
    case Kind::Scale: t->SetLocalScale(Vector3::LerpUnclamped(d.from, d.to, e)); break;
    case Kind::RotateFast: t->SetLocalRotation(Quaternion::SlerpUnclamped(d.fromRotation, d.toRotation, e)); break;
    // Interpolates the angles before building the rotation: from 0 to 360 degrees, e = 0.5 gives
    // 180, a real half turn.
    case Kind::RotateEuler: t->SetLocalRotation(Quaternion::Euler(Vector3::LerpUnclamped(d.from, d.to, e))); break;
    default: break;
    }
}

// Takes a free slot or appends one, and lists it as active. The returned reference is into the
// slot vector, so the caller must finish filling it before another tween is created.
TweenData& NewTween(Kind kind, TweenTarget target, float duration, uint32_t& indexOut) {
    Pool& p = ThePool();
    uint32_t index;
    if (!p.free.empty()) {
        index = p.free.back();
        p.free.pop_back();
    } else {
        index = static_cast<uint32_t>(p.slots.size());
        p.slots.emplace_back();
    }
    TweenData& d = p.slots[index];
    // Carried across the reset below, which would otherwise put it back to 1 and let old handles
    // match again.
    uint32_t generation = d.generation;
    d = TweenData{};
    d.generation = generation;
    d.inUse = true;
    d.kind = kind;
    d.target = std::move(target);
    // A negative duration becomes zero, and such a tween finishes in the first tick that starts
    // it.
    d.duration = duration < 0.0f ? 0.0f : duration;
    // Read once here, so a later change of the default leaves existing tweens alone.
    d.ease = Tweens::DefaultEase();
    p.active.push_back(index);
    indexOut = index;
    return d;
}

} // namespace

// --- handle -------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenData* d = Find(index_, generation_)) d->ease = ease;
    return *this;
}

// Has an effect only before the tween starts, since Tick ignores the delay afterwards.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenData* d = Find(index_, generation_)) d->delay = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (TweenData* d = Find(index_, generation_)) d->unscaled = unscaledTime;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenData* d = Find(index_, generation_)) d->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const { return Find(index_, generation_) != nullptr; }

void TweenHandle::Kill(bool complete) {
    TweenData* d = Find(index_, generation_);
    if (!d) return;
    std::function<void()> callback;
    if (complete && TargetAlive(*d)) {
        // A tween still in its delay has no start value yet, so it is captured before the jump to
        // the end.
        if (!d->started) Begin(*d);
        Apply(*d, 1.0f);
        // Taken out before Release empties it, and called after, so the callback already sees this
        // handle as inactive.
        callback = std::move(d->onComplete);
    }
    Release(index_);
    if (callback) callback();
}

// --- service ------------------------------------------------------------

#define PLATFORM_NEW_TWEEN(kindValue, targetValue, durationValue) \
    uint32_t index = 0;                                           \
    TweenData& d = NewTween(kindValue, targetValue, durationValue, index)

// The macro declares index and d in this scope. As in the other single-axis factories, the target
// value goes into to.x.
TweenHandle Tweens::LocalMoveX(Transform& t, float to, float duration) {
    PLATFORM_NEW_TWEEN(Kind::LocalX, TweenTarget::Object(t), duration);
    d.to.x = to;
    return {index, d.generation};
}

TweenHandle Tweens::LocalMoveY(Transform& t, float to, float duration) {
    PLATFORM_NEW_TWEEN(Kind::LocalY, TweenTarget::Object(t), duration);
    d.to.x = to;
    return {index, d.generation};
}

TweenHandle Tweens::LocalMoveZ(Transform& t, float to, float duration) {
    PLATFORM_NEW_TWEEN(Kind::LocalZ, TweenTarget::Object(t), duration);
    d.to.x = to;
    return {index, d.generation};
}

TweenHandle Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    PLATFORM_NEW_TWEEN(Kind::LocalMove, TweenTarget::Object(t), duration);
    d.to = to;
    return {index, d.generation};
}

TweenHandle Tweens::MoveY(Transform& t, float worldY, float duration) {
    PLATFORM_NEW_TWEEN(Kind::WorldY, TweenTarget::Object(t), duration);
    d.to.x = worldY;
    return {index, d.generation};
}

TweenHandle Tweens::Scale(Transform& t, float uniform, float duration) {
    PLATFORM_NEW_TWEEN(Kind::Scale, TweenTarget::Object(t), duration);
    d.to = {uniform, uniform, uniform};
    return {index, d.generation};
}

TweenHandle Tweens::LocalRotate(Transform& t, Vector3 eulerDegrees, float duration, RotateMode mode) {
    PLATFORM_NEW_TWEEN(mode == RotateMode::Fast ? Kind::RotateFast : Kind::RotateEuler, TweenTarget::Object(t), duration);
    // Both forms of the target are stored; the kind decides which one Apply reads. As a
    // quaternion, 360 degrees is the same orientation as 0, so Fast cannot show a full turn.
    d.to = eulerDegrees;
    d.toRotation = Quaternion::Euler(eulerDegrees);
    return {index, d.generation};
}

TweenHandle Tweens::ColorTo(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                            float duration) {
    PLATFORM_NEW_TWEEN(Kind::Color, std::move(target), duration);
    d.getColor = std::move(get);
    d.setColor = std::move(set);
    d.toColor = to;
    return {index, d.generation};
}

// Unlike the other kinds, the start value is fixed at creation. With the default target there is
// no key, so only the handle or Reset can stop the counter early.
TweenHandle Tweens::Counter(int from, int to, float duration, std::function<void(int)> onUpdate, TweenTarget target) {
    PLATFORM_NEW_TWEEN(Kind::Counter, std::move(target), duration);
    d.fromInt = from;
    d.toInt = to;
    d.onCounter = std::move(onUpdate);
    return {index, d.generation};
}

#undef PLATFORM_NEW_TWEEN

int Tweens::KillKey(const void* key) {
    // Tweens without a target have a null key, so a null search would stop them all.
    if (key == nullptr) return 0;
    Pool& p = ThePool();
    int killed = 0;
    for (uint32_t index : p.active) {
        TweenData& d = p.slots[index];
        if (d.inUse && d.target.key == key) {
            // Release leaves the active list untouched, so the loop can go on over it.
            Release(index);
            ++killed;
        }
    }
    return killed;
}

int Tweens::Kill(const Object& target) { return KillKey(&target); }

// Counts slots in use instead of taking the list's size, which includes tweens killed since the
// last tick. Delayed tweens count too.
size_t Tweens::ActiveCount() {
    size_t n = 0;
    Pool& p = ThePool();
    for (uint32_t index : p.active)
        if (p.slots[index].inUse) ++n;
    return n;
}

void Tweens::Tick(float deltaTime, float unscaledDeltaTime) {
    Pool& p = ThePool();
    // Tweens created by callbacks during this pass wait for the next frame.
    const size_t count = p.active.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = p.active[i];
        // Looked up anew for each entry, because a callback of an earlier one may have created
        // tweens and moved the slots.
        TweenData* d = &p.slots[index];
        if (!d->inUse) continue;
        if (!TargetAlive(*d)) {
            Release(index);
            continue;
        }
        float dt = d->unscaled ? unscaledDeltaTime : deltaTime;
        if (!d->started) {
            if (d->delay > dt) {
                d->delay -= dt;
                continue;
            }
            // Time left over from the delay goes into the animation. With a delay of 0.05 and
            // frames of 0.03, the first frame leaves 0.02 and the second starts the tween with
            // 0.01 elapsed.
            dt -= d->delay;
            d->delay = 0.0f;
            Begin(*d);
        }
        d->elapsed += dt;
        float t = d->duration > 0.0f ? d->elapsed / d->duration : 1.0f;
        if (t >= 1.0f) {
            // Passes 1 itself rather than the overshot progress, so the tween lands on its end
            // value.
            Apply(*d, 1.0f);
            std::function<void()> callback = std::move(d->onComplete);
            // Released before the callback runs, so a Kill on the same target from inside it does
            // not find this tween.
            Release(index);
            if (callback) Guarded("a tween's completion callback", callback);
            continue;
        }
        Apply(*d, EvaluateEase(d->ease, t));
    }
    // Drop released entries, keeping creation order.
    size_t out = 0;
    // Covers the whole list, including tweens added during this pass, or those would be cut off by
    // the resize.
    for (size_t i = 0; i < p.active.size(); ++i)
        if (p.slots[p.active[i]].inUse) p.active[out++] = p.active[i];
    p.active.resize(out);
    // With the list compacted, no active entry names these slots any more and they can be handed
    // out again.
    p.free.insert(p.free.end(), p.released.begin(), p.released.end());
    p.released.clear();
}

// Drops the tweens without end values or callbacks. The slots keep their raised generations, so
// handles from before the reset stay inactive.
void Tweens::Reset() {
    Pool& p = ThePool();
    for (uint32_t index : p.active)
        if (p.slots[index].inUse) Release(index);
    p.active.clear();
    p.free.insert(p.free.end(), p.released.begin(), p.released.end());
    p.released.clear();
    defaultEase_ = Ease::OutQuad;
}

} // namespace Platform
