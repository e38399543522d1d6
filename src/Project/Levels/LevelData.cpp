/*
 * Small lookups on a level's containers, worked out afresh on each call, so they follow edits to
 * the level.
 */
#include "Project/Levels/LevelData.h"

#include <algorithm>

namespace Levels {

int LevelData::SlotCount(const ContainerData& container) const {
    // With matchCount 3, a stack of 2 gets 3 slots and a stack of 5 gets 5.
    return std::max(static_cast<int>(container.startTypes.size()), matchCount);
}

int LevelData::FindContainer(std::string_view containerName) const {
    for (size_t i = 0; i < containers.size(); ++i) {
        if (containers[i].name == containerName) return static_cast<int>(i);
    }
    return -1;
}

int LevelData::BallCount() const {
    int count = 0;
    for (const ContainerData& container : containers) count += static_cast<int>(container.startTypes.size());
    return count;
}

std::string FormatMove(const LevelData& level, const LevelMove& move) {
    // An index outside the containers prints as "?", so even a malformed move can be shown.
    auto nameOf = [&](int index) {
        return index >= 0 && index < static_cast<int>(level.containers.size()) ? level.containers[static_cast<size_t>(index)].name
                                                                                : std::string("?");
    };
    return nameOf(move.from) + ">" + nameOf(move.to);
}

} // namespace Levels
