#include "Project/Levels/PlayCanGoOn.h"

namespace Levels {

bool PlayCanGoOn(std::span<const TappableStack> tappable, int matchCount) {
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

} // namespace Levels
