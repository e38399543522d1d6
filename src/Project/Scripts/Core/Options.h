#pragma once
// The player's sound and vibration switches: restored on the level's first frame,
// applied to the platform (audio pause, haptics switch), flipped by the buttons
// and stored at once.
#include "Tessaro/Scene/MonoSingleton.h"

#include <array>

namespace Project::Scripts::Managers {

class Options final : public Tessaro::MonoSingleton<Options> {
public:
    // [0] shown while on, [1] shown while off.
    std::array<Platform::Ref<Platform::GameObject>, 2> sounds;
    std::array<Platform::Ref<Platform::GameObject>, 2> vibrations;

    void Start() override;
    void ChangeSounds();
    void ChangeVibrations();

    bool SoundsOn() const { return soundsOn; }
    bool VibrationsOn() const { return vibrationsOn; }

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(sounds);
        v(vibrations);
    }

private:
    void ProcessOptions();
    bool soundsOn = true;
    bool vibrationsOn = true;
};

} // namespace Project::Scripts::Managers
