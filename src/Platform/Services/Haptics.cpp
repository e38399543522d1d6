/*
 * Passes impacts to one shared backend while the switch is on. Impact reads the switch and the
 * backend under the same lock, then calls the backend through its own reference. SetBackend may
 * thus replace the backend during an impact without destroying the one in use.
 */
#include "Platform/Services/Haptics.h"

#include <mutex>

namespace Platform {

namespace {

struct HapticsState {
    std::mutex mutex;
    bool enabled = true;
    std::shared_ptr<HapticsBackend> backend = std::make_shared<RecordingHaptics>();
};

HapticsState& State() {
    // Built on first use, so the service works even during static initialisation.
    static HapticsState state;
    return state;
}

} // namespace

void Haptics::Impact(HapticImpact impact) {
    std::shared_ptr<HapticsBackend> backend;
    {
        HapticsState& s = State();
        std::lock_guard lock(s.mutex);
        // An impact made while the switch is off is dropped, not kept for later.
        if (!s.enabled) return;
        backend = s.backend;
    }
    // Outside the lock: a device backend may take its time.
    if (backend) backend->Impact(impact);
}

void Haptics::SetEnabled(bool enabled) {
    HapticsState& s = State();
    std::lock_guard lock(s.mutex);
    s.enabled = enabled;
}

bool Haptics::IsEnabled() {
    HapticsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.enabled;
}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    HapticsState& s = State();
    std::lock_guard lock(s.mutex);
    // The old backend may be destroyed here with the mutex held, so its destructor must not call
    // Haptics.
    s.backend = std::move(backend);
}

std::shared_ptr<HapticsBackend> Haptics::Backend() {
    HapticsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.backend;
}

std::shared_ptr<RecordingHaptics> Haptics::UseRecording() {
    auto recorder = std::make_shared<RecordingHaptics>();
    SetBackend(recorder);
    return recorder;
}

std::shared_ptr<RecordingHaptics> Haptics::Recorder() {
    return std::dynamic_pointer_cast<RecordingHaptics>(Backend());
}

} // namespace Platform
