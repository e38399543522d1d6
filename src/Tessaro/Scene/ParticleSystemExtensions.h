/*
 * Each call resolves the handle once and forwards to the live particle system, children included
 * unless the caller says otherwise.
 */
#pragma once
// Particle playback that does nothing once the particle system is gone.
#include "Platform/Components/ParticleSystem.h"

namespace Tessaro {

class ParticleSystemExtensions {
public:
    static void SafePlay(const Platform::Ref<Platform::ParticleSystem>& particleSystem, bool withChildren = true) {
        if (Platform::ParticleSystem* p = particleSystem.Get()) p->Play(withChildren);
    }
    // The default also clears particles already emitted; pass another behaviour when they should
    // be left to finish.
    static void SafeStop(const Platform::Ref<Platform::ParticleSystem>& particleSystem, bool withChildren = true,
                         Platform::ParticleSystemStopBehavior stopBehavior =
                             Platform::ParticleSystemStopBehavior::StopEmittingAndClear) {
        if (Platform::ParticleSystem* p = particleSystem.Get()) p->Stop(withChildren, stopBehavior);
    }
};

} // namespace Tessaro
