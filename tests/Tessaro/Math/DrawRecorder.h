#pragma once
// Checks a random helper against the shared generator's own sequence: seed, make
// the draws the helper is supposed to make (recording their results), seed again,
// run the helper, and compare both the results and the number of draws.
#include "Platform/Core/Random.h"

#include <cstdint>

namespace TessaroTest {

constexpr uint32_t kSeed = 20240601u;

// Seeds and runs `expected`, which makes the draws by hand; then seeds again so the
// code under test sees the same sequence. Returns what `expected` returned and
// leaves in `draws` how many draws it made.
template <class F>
auto Recorded(F&& expected, uint64_t& draws) {
    Platform::Random::InitState(kSeed);
    auto result = expected();
    draws = Platform::Random::DrawCount();
    Platform::Random::InitState(kSeed);
    return result;
}

} // namespace TessaroTest
