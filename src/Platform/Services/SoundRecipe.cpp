/*
 * Translates waveforms to names and back by scanning one table, so both directions agree. Names
 * must match exactly: "Sine" gives nothing, while a waveform outside the table reads as "sine".
 */
#include "Platform/Services/SoundRecipe.h"

#include <array>
#include <utility>

namespace Platform {

namespace {
constexpr std::array<std::pair<Waveform, std::string_view>, 5> kNames = {{
    {Waveform::Sine, "sine"},
    {Waveform::Triangle, "triangle"},
    {Waveform::Square, "square"},
    {Waveform::Saw, "saw"},
    {Waveform::Noise, "noise"},
}};
} // namespace

std::string_view WaveformName(Waveform wave) {
    for (const auto& [w, name] : kNames)
        if (w == wave) return name;
    return "sine";
}

std::optional<Waveform> WaveformFromName(std::string_view name) {
    for (const auto& [w, n] : kNames)
        if (n == name) return w;
    return std::nullopt;
}

} // namespace Platform
