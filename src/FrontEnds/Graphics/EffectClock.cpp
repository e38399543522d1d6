/*
 * Age marks its key as seen, and EndFrame erases unmarked keys and clears the marks, so EndFrame
 * belongs once per frame, after the Age calls.
 */
#include "FrontEnds/Graphics/EffectClock.h"

namespace Platform {

float EffectClock::Age(uint64_t key, float now) {
    auto [it, added] = entries_.try_emplace(key, Entry{now, true});
    it->second.seen = true;
    return added ? 0.0f : now - it->second.since;
}

void EffectClock::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.seen) {
            it = entries_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

} // namespace Platform
