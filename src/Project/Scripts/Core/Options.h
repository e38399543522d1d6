#pragma once
// The player's switches (sound, vibration, and the symbols drawn on the balls):
// restored on the level's first frame, applied to the platform (audio pause,
// haptics switch, emblems shown), flipped by the buttons and stored at once.
#include "Tessaro/Scene/MonoSingleton.h"

#include <array>

namespace Project::Scripts::Managers {

class Options final : public Tessaro::MonoSingleton<Options> {
public:
    // [0] shown while on, [1] shown while off.
    std::array<Platform::Ref<Platform::GameObject>, 2> sounds;
    std::array<Platform::Ref<Platform::GameObject>, 2> vibrations;
    std::array<Platform::Ref<Platform::GameObject>, 2> symbols;

    void Start() override;
    void ChangeSounds();
    void ChangeVibrations();
    void ChangeSymbols();

    bool SoundsOn() const { return soundsOn; }
    bool VibrationsOn() const { return vibrationsOn; }
    bool SymbolsOn() const { return symbolsOn; }

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(sounds);
        v(vibrations);
        v(symbols);
    }

private:
    void ProcessOptions();
    bool soundsOn = true;
    bool vibrationsOn = true;
    bool symbolsOn = true;
};

} // namespace Project::Scripts::Managers
