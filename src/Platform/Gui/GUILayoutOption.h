#pragma once
// Layout options override the size automatic layout would give a control.
#include <vector>

namespace Platform {

struct GUILayoutOption {
    enum class Type { FixedWidth, FixedHeight };
    Type type;
    float value;

    bool operator==(const GUILayoutOption& o) const = default;
};

using GUILayoutOptions = std::vector<GUILayoutOption>;

} // namespace Platform
