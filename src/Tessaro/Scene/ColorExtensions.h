#pragma once
// Colour from an HTML colour string ("#RGB", "#RRGGBB", "#RRGGBBAA", colour
// names), for code that has a component at hand and a colour in text form.
#include "Platform/Math/Color.h"

#include <string_view>

namespace Tessaro {

class ColorExtensions {
public:
    // True and the colour when `hex` parses; false and `color` untouched otherwise.
    // The subject only makes the call read like its other helpers.
    template <class Subject>
    static bool TryGetColor(const Subject& /*subject*/, std::string_view hex, Platform::Color& color) {
        auto parsed = Platform::Color::ParseHtmlString(hex);
        if (!parsed) return false;
        color = *parsed;
        return true;
    }
};

} // namespace Tessaro
