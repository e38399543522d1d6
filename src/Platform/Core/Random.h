#pragma once
// The one shared random generator. Every random choice of the library and the
// game draws from it, so a seed reproduces a whole run.
#include <cstdint>

namespace Platform {

class Random {
public:
    static void InitState(uint32_t seed);

    // A float in [min, max], both bounds included. One draw.
    static float Range(float min, float max);
    // An int in [min, max), lower bound included, upper excluded; min when max <= min. One draw.
    static int Range(int min, int max);
    // A float in [0, 1], both bounds included. One draw.
    static float Value();
    // Where a unit draw t (0..1) lands in [min, max]: the mapping Range uses, without
    // drawing. Stays finite and inside the bounds however far apart they are.
    static float Between(float min, float max, float t);

    // Draws made since the last InitState; lets tests check how many draws an operation makes.
    static uint64_t DrawCount();

private:
    static uint32_t NextBits();
};

} // namespace Platform
