#pragma once
// The text style of the value debugger's cells, kept as data so it can be tuned
// without code.
#include "Platform/Math/Rect.h"

namespace Tessaro {

struct GUIStyleSettings {
    int fontSize = 24;
    Platform::RectOffset border;
    Platform::RectOffset padding;
    Platform::RectOffset margin;
    Platform::RectOffset overflow;

    bool operator==(const GUIStyleSettings& o) const = default;
};

} // namespace Tessaro
