#pragma once
// The scene only switches effects on (a burst object shown, a coin image shown);
// how an effect plays out over time belongs to the drawing. The clock tells how
// long something has been shown: it starts at zero the first frame a key is
// seen and is forgotten the first frame it is not, so showing it again replays
// the effect from the start.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Platform {

class EffectClock {
public:
    // Seconds since `key` was first seen in an unbroken run of frames.
    float Age(uint64_t key, float now);
    // Forgets every key that was not asked for since the previous EndFrame.
    void EndFrame();
    size_t Tracked() const { return entries_.size(); }

private:
    struct Entry {
        float since;
        bool seen;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

} // namespace Platform
