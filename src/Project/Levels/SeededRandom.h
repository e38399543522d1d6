#pragma once
// A small seeded generator for the level tools. The game's shared generator
// stays untouched, and the same seed gives the same levels on every machine
// (the standard distributions may differ between library versions).
#include <cstdint>

namespace Levels {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        // SplitMix64.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // An int in [0, bound); 0 when bound <= 0.
    int Below(int bound) {
        if (bound <= 0) return 0;
        return static_cast<int>(Next() % static_cast<uint64_t>(bound));
    }

    // An int in [low, high], both included.
    int Between(int low, int high) { return high <= low ? low : low + Below(high - low + 1); }

    // A double in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    bool Chance(double probability) { return Unit() < probability; }

private:
    uint64_t state_;
};

} // namespace Levels
