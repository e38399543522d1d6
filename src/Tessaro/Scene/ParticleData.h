#pragma once
// A particle effect as scene data: the effect to play, or to copy and play for
// `lifeTime` seconds before the copy is destroyed.
#include "Platform/Components/ParticleSystem.h"

namespace Tessaro {

struct ParticleData {
    Platform::Ref<Platform::ParticleSystem> effect; // usually a template
    float lifeTime = 0.0f;                          // seconds a copy lives

    // Plays the effect itself, with its children.
    void Play() const;
    // A playing copy at this world pose under `parent` (none: a root object).
    Platform::Ref<Platform::ParticleSystem> CreateAndPlay(Platform::Vector3 position, Platform::Quaternion rotation,
                                                          const Platform::Ref<Platform::Transform>& parent = {}) const;
    // A playing copy under `parent`, keeping the effect's local position and rotation.
    Platform::Ref<Platform::ParticleSystem> CreateAndPlay(const Platform::Ref<Platform::Transform>& parent = {}) const;

    // Components that hold a ParticleData list it in their VisitReferences.
    void VisitReferences(Platform::ReferenceVisitor& v) { v(effect); }

private:
    Platform::Ref<Platform::ParticleSystem> PlayCopy(Platform::GameObject& copy) const;
};

} // namespace Tessaro
