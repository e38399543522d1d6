#pragma once
// What a haptic feedback device is asked to do. A phone backend drives the
// motor; desktops have none and record instead (RecordingHaptics).
#include <string_view>

namespace Platform {

enum class HapticImpact { Light, Medium };

// "light" or "medium".
std::string_view HapticImpactName(HapticImpact impact);

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Impact(HapticImpact impact) = 0;
};

} // namespace Platform
