/*
 * Converts colours to indices in the 256-colour palette by finding the closest cube entry and a
 * grey close to the mean, then taking the nearer of the two. The ball and label variants adjust or
 * screen the colour before using that same search.
 */
#include "FrontEnds/Terminal/Palette.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

int NearestLevel(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
    return best;
}

int Distance(int r, int g, int b, int r2, int g2, int b2) { return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2); }

} // namespace

int16_t PaletteIndex(Color color) {
    auto byte = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    const int r = byte(color.r), g = byte(color.g), b = byte(color.b);
    const int cr = NearestLevel(r), cg = NearestLevel(g), cb = NearestLevel(b);
    // Pure red has levels 5, 0, 0 and gives 16 + 180 = 196.
    const int cube = 16 + 36 * cr + 6 * cg + cb;
    const int cubeDistance = Distance(r, g, b, kCubeLevels[cr], kCubeLevels[cg], kCubeLevels[cb]);
    // The grey ramp runs 8, 18, ... 238 in 24 steps.
    const int mean = (r + g + b) / 3;
    // Adding 5 rounds to the nearest step: a mean of 128 gives 125 / 10 = 12, which is grey 128.
    const int step = std::clamp((mean - 8 + 5) / 10, 0, 23);
    const int grey = 8 + 10 * step;
    // A tie goes to the cube.
    if (Distance(r, g, b, grey, grey, grey) < cubeDistance) return static_cast<int16_t>(232 + step);
    return static_cast<int16_t>(cube);
}

int16_t BallPaletteIndex(Color color) {
    constexpr float kSaturation = 1.5f;
    const float mean = (color.r + color.g + color.b) / 3.0f;
    // With a mean of 0.5, a channel at 0.7 moves to 0.8.
    auto push = [&](float v) { return Mathf::Clamp01(mean + (v - mean) * kSaturation); };
    return PaletteIndex(Color(push(color.r), push(color.g), push(color.b), color.a));
}

int16_t TextPaletteIndex(Color color) {
    // Judged by the brightest channel, not by luma: a pure red (luma 0.3) is bright
    // enough to read and must stay red.
    return std::max({color.r, color.g, color.b}) < 0.4f ? int16_t{-1} : PaletteIndex(color);
}

} // namespace Platform
