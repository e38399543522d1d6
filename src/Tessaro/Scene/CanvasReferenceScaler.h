#pragma once
// Adapts the canvas scaler on its object to the screen's shape once, when it is
// created: the reference width grows or shrinks with the screen's aspect ratio
// against a tall phone's 0.4618 (width / height), the reference height stays. With
// the default match of 0 (match width) the interface then keeps the same size
// relative to the screen height on any phone or tablet. Later screen changes are
// not followed.
#include "Platform/UI/CanvasScaler.h"

namespace Tessaro {

class CanvasReferenceScaler final : public Platform::ComponentOf<CanvasReferenceScaler> {
public:
    static constexpr float DesignAspect = 0.4618f;

    // Scene data; read when the component is created.
    Platform::Vector2 MainReferenceResolution() const { return mainReferenceResolution_; }
    void SetMainReferenceResolution(Platform::Vector2 resolution) { mainReferenceResolution_ = resolution; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
    Platform::CanvasScaler::ScaleMode UiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(Platform::CanvasScaler::ScaleMode mode) { uiScaleMode_ = mode; }
    const Platform::Ref<Platform::CanvasScaler>& Scaler() const { return canvasScaler_; }

    void Awake() override;
    void VisitReferences(Platform::ReferenceVisitor& v) override { v(canvasScaler_); }

    // The reference resolution for a screen of this size in pixels.
    static Platform::Vector2 ReferenceResolutionFor(Platform::Vector2 design, int screenWidth, int screenHeight);

private:
    void AdjustReferenceResolution();

    Platform::Ref<Platform::CanvasScaler> canvasScaler_;
    Platform::Vector2 mainReferenceResolution_ = {1536.0f, 2048.0f};
    float matchWidthOrHeight_ = 0.0f;
    Platform::CanvasScaler::ScaleMode uiScaleMode_ = Platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
};

} // namespace Tessaro
