#pragma once
// Coloured log lines: the text wrapped in a colour tag that the log viewer
// paints, "<color=#RRGGBB>text</color>", written at info level.
#include "Platform/Math/Color.h"

#include <string>
#include <string_view>

namespace Tessaro {

class DebugExtensions {
public:
    // The subject (an engine object, any object, or the log itself) is not used;
    // it lets the call read as the subject's own.
    template <class Subject>
    static void Log(const Subject& /*subject*/, std::string_view message, Platform::Color color) {
        Write(message, color);
    }

    static std::string ColoredLine(std::string_view message, Platform::Color color);

private:
    static void Write(std::string_view message, Platform::Color color);
};

} // namespace Tessaro
