/*
 * Names impact strengths and keeps the impacts asked for, in call order under a mutex. TakeImpacts
 * swaps the list out in one lock, so each impact is handed over by one take only.
 */
#include "Platform/Services/RecordingHaptics.h"

namespace Platform {

std::string_view HapticImpactName(HapticImpact impact) {
    switch (impact) {
    case HapticImpact::Light: return "light";
    case HapticImpact::Medium: return "medium";
    }
    return "light";
}

void RecordingHaptics::Impact(HapticImpact impact) {
    std::lock_guard lock(mutex_);
    impacts_.push_back(impact);
}

std::vector<HapticImpact> RecordingHaptics::Impacts() const {
    std::lock_guard lock(mutex_);
    return impacts_;
}

std::vector<HapticImpact> RecordingHaptics::TakeImpacts() {
    std::lock_guard lock(mutex_);
    std::vector<HapticImpact> taken;
    taken.swap(impacts_);
    return taken;
}

} // namespace Platform
