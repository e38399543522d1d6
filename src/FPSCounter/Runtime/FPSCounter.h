#pragma once
// On-screen frame-rate read-out: the smoothed frame time and rate in one label,
// red, orange or green by how smoothly the game runs, and optionally the current
// level's name in a second label. It reads unscaled time, so slowing or pausing
// the game does not change what it shows.
#include "Platform/Math/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Text.h"

#include <string>

namespace Tessaro {

class FPSCounter final : public Platform::ComponentOf<FPSCounter> {
public:
    static const Platform::Color RedColor;
    static const Platform::Color OrangeColor;
    static const Platform::Color GreenColor;

    // Weight of the newest frame in the moving average.
    static constexpr float Smoothing = 0.1f;

    // Labels from the scene data; the level-name label may be left out.
    void SetLabels(Platform::Ref<Platform::Text> fps, Platform::Ref<Platform::Text> levelName = {});

    void Update() override;

    // An absent name (nullptr) gives an empty text.
    void UpdateLevelText(const char* levelName);
    void UpdateLevelText(const std::string& levelName);

    float SmoothedDeltaTime() const { return deltaTime; }
    float FramesPerSecond() const { return 1.0f / deltaTime; }

    // Below 25 frames per second red, below 35 orange, otherwise green.
    static Platform::Color ColorFor(float fps);
    // "MS: 20.0\nFPS:  50" for a smoothed frame time of 20 ms.
    static std::string ReadoutFor(float deltaTime);

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(fpsText);
        v(levelNameText);
    }

private:
    void UpdateVisuals();

    float deltaTime = 0.0f;
    Platform::Ref<Platform::Text> fpsText;
    Platform::Ref<Platform::Text> levelNameText;
};

} // namespace Tessaro
