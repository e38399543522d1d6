#pragma once
// The haptic feedback service: light and medium impacts behind one global
// switch. While the switch is off impacts do nothing at all, so callers never
// need to check the player's vibration option themselves.
#include "Platform/Services/HapticsBackend.h"
#include "Platform/Services/RecordingHaptics.h"

#include <memory>

namespace Platform {

class Haptics {
public:
    static void LightImpact() { Impact(HapticImpact::Light); }
    static void MediumImpact() { Impact(HapticImpact::Medium); }
    static void Impact(HapticImpact impact);

    // On when the process starts.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // A null backend drops every impact.
    static void SetBackend(std::shared_ptr<HapticsBackend> backend);
    static std::shared_ptr<HapticsBackend> Backend();

    // Installs a fresh recording backend and returns it. One is installed when
    // the process starts.
    static std::shared_ptr<RecordingHaptics> UseRecording();
    // The backend in use when it is a recording one, else null.
    static std::shared_ptr<RecordingHaptics> Recorder();
};

} // namespace Platform
