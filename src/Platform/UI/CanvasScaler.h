#pragma once
// Decides how many screen pixels one canvas unit takes. It stands on the canvas's
// object; the canvas asks it for the factor whenever it lays out, so the factor
// always follows the current screen size.
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

class CanvasScaler final : public ComponentOf<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        MatchWidthOrHeight, // blend of width and height ratios by matchWidthOrHeight
        Expand,             // the whole reference area stays visible
        Shrink,             // the reference area fills the screen
    };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // Used by ConstantPixelSize.
    float scaleFactor = 1.0f;
    // Used by ScaleWithScreenSize.
    Vector2 referenceResolution = {800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 = match width, 1 = match height; values between blend the two in log space.
    float matchWidthOrHeight = 0.0f;

    // The factor for a screen of the given size in pixels. Always positive and
    // finite: settings that cannot give a factor (a zero reference size) give 1.
    float ScaleFactorFor(Vector2 screenSize) const;
    // The factor for the current screen.
    float ResultingScaleFactor() const;

    // A canvas follows the first scaler on its object; a second one would be
    // silently ignored, so it says so.
    void Awake() override;
};

} // namespace Platform
