#pragma once
// Impacts through the browser's vibration call: a short buzz for a light
// impact, a longer one for a medium impact. Browsers without it (and desktops)
// simply feel nothing.
#include "Platform/Services/HapticsBackend.h"

namespace FrontEnds::Web {

class WebHaptics final : public Platform::HapticsBackend {
public:
    // Milliseconds of vibration for each impact.
    static constexpr int kLightMilliseconds = 10;
    static constexpr int kMediumMilliseconds = 25;

    void Impact(Platform::HapticImpact impact) override;
};

} // namespace FrontEnds::Web
