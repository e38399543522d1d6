/*
 * Plays a particle effect in place or as a short-lived copy. Both ways of making a copy check the
 * effect, instantiate its whole game object and pass the result to one helper, which starts the
 * matching system and schedules the copy's destruction.
 */
#include "Tessaro/Scene/ParticleData.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/Engine.h"

namespace Tessaro {

using Platform::Engine;
using Platform::ParticleSystem;
using Platform::Ref;

namespace {
constexpr const char* NotAssignedLine = "Particle effect has not been assigned";
}

void ParticleData::Play() const {
    if (ParticleSystem* p = effect.Get()) {
        p->Play(true);
        return;
    }
    Platform::Log::Error(NotAssignedLine);
}

// The effect is dereferenced unchecked here, so callers must have tested it first.
Ref<ParticleSystem> ParticleData::PlayCopy(Platform::GameObject& copy) const {
    // The copy of the effect is the particle system at the same place among the
    // copied object's particle systems.
    const auto originals = effect->GetGameObject().GetComponents<ParticleSystem>();
    const auto copies = copy.GetComponents<ParticleSystem>();
    Ref<ParticleSystem> system;
    // If the effect is the second of three systems on its object, copies[1] is chosen; the size
    // check guards against a shorter list.
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i)
        if (originals[i] == effect) system = copies[i];
    if (ParticleSystem* p = system.Get()) p->Play(true);
    // Scheduled even when no system matched, so the copy never lingers; the returned handle
    // outlives the object it names.
    Engine::Destroy(copy, lifeTime);
    return system;
}

Ref<ParticleSystem> ParticleData::CreateAndPlay(Platform::Vector3 position, Platform::Quaternion rotation,
                                                const Ref<Platform::Transform>& parent) const {
    const ParticleSystem* templ = effect.Get();
    if (!templ) {
        Platform::Log::Error(NotAssignedLine);
        return {};
    }
    return PlayCopy(Engine::Instantiate(templ->GetGameObject(), position, rotation, parent.Get()));
}

Ref<ParticleSystem> ParticleData::CreateAndPlay(const Ref<Platform::Transform>& parent) const {
    const ParticleSystem* templ = effect.Get();
    if (!templ) {
        Platform::Log::Error(NotAssignedLine);
        return {};
    }
    return PlayCopy(Engine::Instantiate(templ->GetGameObject(), parent.Get()));
}

} // namespace Tessaro
