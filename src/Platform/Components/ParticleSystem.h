#pragma once
// A particle emitter: while it plays it emits particles at a steady rate and in
// timed bursts, for `duration` seconds (again and again when it loops); each
// particle flies from where the system stood when it was emitted and dies after
// its lifetime. Stopping ends the emission and either clears the live particles
// at once or lets them live out their lifetimes. Play and Stop also reach the
// particle systems on active objects below by default.
//
// Particles are simulated in world space on scaled time (or unscaled time when
// asked), with their own random sequence, so effects never change the draws of
// the shared generator.
#include "Platform/Math/Color.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Scene/GameObject.h"

#include <cstdint>
#include <vector>

namespace Platform {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 10;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

class ParticleSystem final : public ComponentOf<ParticleSystem> {
public:
    // Authored settings.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f; // times the engine's 9.81 m/s² downwards
    int maxParticles = 1000;
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;
    bool useUnscaledTime = false;
    uint32_t randomSeed = 0; // 0: derived from the instance id

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmittingAndClear);
    // Removes the live particles; playing and emitting stay as they are.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Playing from Play until stopped, or until the particles of a stopped
    // emission (or a finished one-shot) have all died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsStopped() const { return !playing_; }
    // Playing, or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    float Time() const { return time_; }

    void Awake() override;
    void Update() override;
    // Advances the simulation by `seconds` (Update does this with the frame's time).
    void Simulate(float seconds);

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void EmitBurstsBetween(float from, float to, bool includeFrom);
    float NextRandom(); // [0, 1)

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emissionCarry_ = 0.0f;
    bool burstsAtStartDone_ = false;
    uint32_t rng_ = 0;
    std::vector<Particle> particles_;
};

} // namespace Platform
