#pragma once
// Keeps the impacts it is asked for, so tests and the headless runner can see
// what a player would have felt.
#include "Platform/Services/HapticsBackend.h"

#include <mutex>
#include <vector>

namespace Platform {

class RecordingHaptics : public HapticsBackend {
public:
    void Impact(HapticImpact impact) override;

    // The impacts since the last TakeImpacts, oldest first.
    std::vector<HapticImpact> Impacts() const;
    // The same, and forgets them.
    std::vector<HapticImpact> TakeImpacts();

private:
    mutable std::mutex mutex_;
    std::vector<HapticImpact> impacts_;
};

} // namespace Platform
