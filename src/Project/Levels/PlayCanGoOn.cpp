#include "Project/Levels/PlayCanGoOn.h"

#include <cstdint>

namespace Levels {

namespace {

// The rule pair by pair, for colour numbers the bit sets below cannot hold.
bool AnyPairGoesOn(std::span<const TappableStack> tappable, int matchCount) {
    for (const TappableStack& from : tappable) {
        if (from.count <= 0) continue;
        if (from.count == matchCount && from.oneColour) return true;
        for (const TappableStack& to : tappable) {
            if (&to == &from || to.count >= matchCount) continue;
            if (to.count <= 0 || to.topColour == from.topColour) return true;
        }
    }
    return false;
}

} // namespace

bool PlayCanGoOn(std::span<const TappableStack> tappable, int matchCount) {
    // One pass: the solver asks this of every board it stores.
    bool anySource = false, anyEmptyWithRoom = false;
    uint32_t tops = 0, topsTwice = 0, topsWithRoom = 0;
    for (const TappableStack& stack : tappable) {
        if (stack.count <= 0) {
            anyEmptyWithRoom = anyEmptyWithRoom || matchCount > 0;
            continue;
        }
        if (stack.count == matchCount && stack.oneColour) return true;
        if (stack.topColour < 0 || stack.topColour > 31) return AnyPairGoesOn(tappable, matchCount);
        const uint32_t bit = 1u << stack.topColour;
        topsTwice |= tops & bit;
        tops |= bit;
        if (stack.count < matchCount) topsWithRoom |= bit;
        anySource = true;
    }
    // A stack with room takes from another stack of its top colour, wherever
    // that one stands; an empty container takes from any stack.
    return (anySource && anyEmptyWithRoom) || (topsWithRoom & topsTwice) != 0;
}

} // namespace Levels
