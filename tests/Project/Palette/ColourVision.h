#pragma once
// Colour difference as people see it: sRGB to CIELAB (D65), the CIEDE2000
// difference, and simulated dichromatic vision. Double precision throughout:
// the published CIEDE2000 check values are given to four decimals.
#include <array>

namespace ColourVision {

struct Rgb {
    double r, g, b; // 0..1
};

struct Lab {
    double L, a, b;
};

enum class Vision { Normal, Protan, Deutan, Tritan };

double SrgbToLinear(double c);
double LinearToSrgb(double c);

// sRGB (gamma-encoded) to CIELAB under D65.
Lab ToLab(Rgb srgb);

// Sharma, Wu and Dalal's formulation of CIEDE2000 (kL = kC = kH = 1).
double DeltaE2000(Lab x, Lab y);

// What a dichromat sees: Machado, Oliveira and Fernandes (2009), severity 1.0,
// applied in linear RGB; the result is clipped into the sRGB gamut.
Rgb Simulate(Rgb srgb, Vision vision);

inline double Distance(Rgb x, Rgb y, Vision vision) {
    return DeltaE2000(ToLab(Simulate(x, vision)), ToLab(Simulate(y, vision)));
}

} // namespace ColourVision
