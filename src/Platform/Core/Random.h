#pragma once
#include "Platform/Core/LanguageCheck.h"
// The one shared random generator. Every random choice of the library and the
// game draws from it, so a seed reproduces a whole run. It starts from a fixed
// state, so every run repeats until the program seeds it (InitState) or asks
// for a fresh state (Randomize). A caller may instead hand its own engine to the
// overloads below and to the library's operations that take one.
#include <concepts>
#include <cstdint>
#include <random>

namespace Platform {

class Random {
public:
    static void InitState(uint32_t seed);
    // Seeds from the operating system's entropy; returns the seed, to repeat the run.
    static uint32_t Randomize();

    // The same draws as below, taken from a caller's engine instead.
    template <std::uniform_random_bit_generator G>
    static float Range(G& engine, float min, float max) {
        return Between(min, max, static_cast<float>(std::uniform_int_distribution<uint32_t>(0, 16777215u)(engine)) / 16777215.0f);
    }
    template <std::uniform_random_bit_generator G>
    static int Range(G& engine, int min, int max) {
        if (max <= min) return min;
        const auto span = static_cast<int64_t>(max) - static_cast<int64_t>(min);
        return static_cast<int>(min + std::uniform_int_distribution<int64_t>(0, span - 1)(engine));
    }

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
