#include "Platform/Core/Random.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// xorshift128: small, fast and the same on every platform.
struct State {
    uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
    uint64_t draws = 0;
};
State g_state;
} // namespace

void Random::InitState(uint32_t seed) {
    g_state = State{};
    // Spread the seed over the four words so nearby seeds give unrelated sequences.
    uint32_t s = seed;
    auto mix = [&s]() {
        s = s * 1812433253u + 1u;
        uint32_t v = s;
        v ^= v >> 16;
        v *= 0x85ebca6bu;
        v ^= v >> 13;
        return v;
    };
    g_state.x = mix();
    g_state.y = mix();
    g_state.z = mix();
    g_state.w = mix() | 1u; // never all zero
    g_state.draws = 0;
}

uint32_t Random::Randomize() {
    const uint32_t seed = std::random_device{}();
    InitState(seed);
    return seed;
}

uint32_t Random::NextBits() {
    State& st = g_state;
    uint32_t t = st.x ^ (st.x << 11);
    st.x = st.y;
    st.y = st.z;
    st.z = st.w;
    st.w = st.w ^ (st.w >> 19) ^ (t ^ (t >> 8));
    ++st.draws;
    return st.w;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out exactly.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return Between(min, max, Value()); }

float Random::Between(float min, float max, float t) {
    if (t >= 1.0f) return max; // keep the upper bound exact despite rounding
    float span = max - min;
    if (std::isfinite(span)) return min + span * t;
    // Bounds further apart than the largest float: the float span overflows
    // (and a t of 0 would turn it into NaN), so take the step in double, where
    // twice the largest float still fits, and round once at the end.
    if (t <= 0.0f) return min;
    double wide = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    // Clamped before narrowing, so the conversion never leaves float's range.
    double lo = std::fmin(min, max), hi = std::fmax(min, max);
    return static_cast<float>(std::clamp(wide, lo, hi));
}

int Random::Range(int min, int max) {
    uint32_t bits = NextBits();
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

uint64_t Random::DrawCount() { return g_state.draws; }

} // namespace Platform
