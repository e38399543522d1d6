#include "Tessaro/Scene/DebugExtensions.h"

#include "Platform/Core/Log.h"

namespace Tessaro {

namespace {
// A channel that is not a number is written as 0 rather than handed to the byte conversion.
float Channel(float v) { return v == v ? v : 0.0f; }
} // namespace

std::string DebugExtensions::ColoredLine(std::string_view message, Platform::Color color) {
    const Platform::Color safe(Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    std::string line = "<color=#" + Platform::Color::ToHtmlStringRGB(safe) + ">";
    line += message;
    line += "</color>";
    return line;
}

void DebugExtensions::Write(std::string_view message, Platform::Color color) {
    Platform::Log::Info(ColoredLine(message, color));
}

} // namespace Tessaro
