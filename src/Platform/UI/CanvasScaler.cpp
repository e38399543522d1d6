#include "Platform/UI/CanvasScaler.h"

#include "Platform/Core/Log.h"
#include "Platform/Input/Screen.h"

#include <cmath>

namespace Platform {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    float factor = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        factor = scaleFactor;
    } else {
        // A side with no positive reference size gives no ratio (NaN), which ends
        // in the fallback below unless that side carries no weight.
        const float nan = std::nanf("");
        float widthRatio = referenceResolution.x > 0.0f ? screen.x / referenceResolution.x : nan;
        float heightRatio = referenceResolution.y > 0.0f ? screen.y / referenceResolution.y : nan;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space makes 0.5 treat a screen twice as wide and half
            // as tall like the reference.
            // The pure ends skip the logarithm so that they give the ratio exactly.
            float match = Mathf::Clamp01(matchWidthOrHeight);
            if (match <= 0.0f) factor = widthRatio;
            else if (match >= 1.0f) factor = heightRatio;
            else factor = std::exp2(std::log2(widthRatio) * (1.0f - match) + std::log2(heightRatio) * match);
            break;
        }
        case ScreenMatchMode::Expand:
            factor = std::isnan(widthRatio) || std::isnan(heightRatio) ? nan : Mathf::Min(widthRatio, heightRatio);
            break;
        case ScreenMatchMode::Shrink:
            factor = std::isnan(widthRatio) || std::isnan(heightRatio) ? nan : Mathf::Max(widthRatio, heightRatio);
            break;
        }
    }
    // A zero, negative or broken factor would make the canvas infinitely large or
    // mirror it; lay it out at one unit per pixel instead.
    if (!(factor > 0.0f) || !std::isfinite(factor)) return 1.0f;
    return factor;
}

void CanvasScaler::Awake() {
    if (GetComponent<CanvasScaler>().Get() != this)
        Log::Warning("\"" + Name() + "\" has more than one canvas scaler; only the first one is used");
}

float CanvasScaler::ResultingScaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

} // namespace Platform
