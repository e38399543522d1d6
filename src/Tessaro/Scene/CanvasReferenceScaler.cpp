#include "Tessaro/Scene/CanvasReferenceScaler.h"

#include "Platform/Input/Screen.h"

namespace Tessaro {

using Platform::Vector2;

void CanvasReferenceScaler::Awake() {
    canvasScaler_ = GetComponent<Platform::CanvasScaler>();
    AdjustReferenceResolution();
}

Vector2 CanvasReferenceScaler::ReferenceResolutionFor(Vector2 design, int screenWidth, int screenHeight) {
    // The screen keeps a height of at least one pixel, so the ratio is always defined.
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return {design.x * aspect / DesignAspect, design.y};
}

void CanvasReferenceScaler::AdjustReferenceResolution() {
    Platform::CanvasScaler* scaler = canvasScaler_.Get();
    if (!scaler) return;
    scaler->uiScaleMode = uiScaleMode_;
    scaler->matchWidthOrHeight = matchWidthOrHeight_;
    scaler->referenceResolution =
        ReferenceResolutionFor(mainReferenceResolution_, Platform::Screen::Width(), Platform::Screen::Height());
}

} // namespace Tessaro
