/*
 * Runs a particle emitter one time step at a time. Update feeds the frame's time to Simulate,
 * which ages and moves the live particles, drops the dead ones, then works out from the cycle time
 * how many new ones the rate and the bursts owe and hands those counts to Emit. Play and Stop
 * mainly switch emitting_; playing_ outlasts it until the last particle is gone.
 */
#include "Platform/Components/ParticleSystem.h"

#include "Platform/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr float Gravity = 9.81f;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    // The p != this test keeps f from running twice on this system should the search return it
    // too.
    for (const Ref<ParticleSystem>& child : GetGameObject().GetComponentsInChildren<ParticleSystem>())
        if (ParticleSystem* p = child.Get(); p && p != this) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Play during emission leaves the cycle running; after a stop it starts a new cycle but
        // keeps particles still in flight.
        if (!p.emitting_) {
            p.time_ = 0.0f;
            p.emissionCarry_ = 0.0f;
            p.burstsAtStartDone_ = false;
        }
        p.playing_ = true;
        p.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForSelfAndChildren(withChildren, [stopBehavior](ParticleSystem& p) {
        p.emitting_ = false;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
        // With particles left, playing_ stays set and Simulate clears it once the last one dies.
        if (p.particles_.empty()) p.playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.particles_.clear();
        if (!p.emitting_) p.playing_ = false;
    });
}

float ParticleSystem::NextRandom() {
    if (rng_ == 0) {
        uint32_t seed = randomSeed != 0 ? randomSeed : static_cast<uint32_t>(GetInstanceID()) * 2654435761u;
        // Xorshift would stay at 0 forever, and rng_ == 0 also means "not seeded yet", so the seed
        // must not be 0.
        rng_ = seed != 0 ? seed : 1u;
    }
    // xorshift32: small, fast and never reaches 0 from a non-zero state.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
    const size_t room = maxParticles > 0 ? static_cast<size_t>(maxParticles) : 0;
    const Vector3 origin = GetTransform().Position();
    for (int i = 0; i < count && particles_.size() < room; ++i) {
        // A uniform direction on the unit sphere.
        const float z = NextRandom() * 2.0f - 1.0f;
        const float angle = NextRandom() * 2.0f * Mathf::PI;
        // Uniform z with a uniform angle covers the sphere evenly; r is the radius of the circle
        // at that height.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Particle p;
        p.position = origin;
        p.velocity = Vector3{r * std::cos(angle), r * std::sin(angle), z} * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitBurstsBetween(float from, float to, bool includeFrom) {
    for (const ParticleBurst& b : bursts)
        if ((b.time > from || (includeFrom && b.time == from)) && b.time <= to && b.time < duration) Emit(b.count);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0f)) return;

    // Existing particles age and move first; the ones emitted below start fresh.
    const Vector3 fall = Vector3{0.0f, -Gravity * gravityModifier, 0.0f} * seconds;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = p.velocity + fall;
        p.position = p.position + p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycle = duration > 0.0f ? duration : 0.0f;
        const float from = time_;
        const bool atStart = !burstsAtStartDone_;
        burstsAtStartDone_ = true;
        float to = time_ + seconds;
        // The step is split at the cycle's end. With duration 5, rate 10, time_ 4.9 and a step of
        // 0.3, the old cycle owes 0.1 s (1 particle) and the new one 0.2 s (2 particles), and
        // time_ becomes 0.2.
        const float emitUntil = std::min(to, cycle);
        emissionCarry_ += rateOverTime > 0.0f ? rateOverTime * (emitUntil - from) : 0.0f;
        EmitBurstsBetween(from, emitUntil, atStart);
        if (to >= cycle) {
            if (loop && cycle > 0.0f) {
                to = std::fmod(to - cycle, cycle);
                emissionCarry_ += rateOverTime > 0.0f ? rateOverTime * to : 0.0f;
                EmitBurstsBetween(0.0f, to, true);
            } else {
                emitting_ = false;
                to = cycle;
            }
        }
        time_ = to;
        // The fraction stays in the carry, so low rates still emit: at 10 per second and 0.016 s
        // steps, the first particle comes on the seventh step. The cap keeps the cast within int.
        const int whole = static_cast<int>(std::min(emissionCarry_, 1.0e6f));
        emissionCarry_ -= static_cast<float>(whole);
        Emit(whole);
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Awake() {
    // Reaches this system alone, since each child decides by its own playOnAwake.
    if (playOnAwake) Play(false);
}

// Does not look at playing_, so particles from a bare Emit also age and die.
void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

} // namespace Platform
