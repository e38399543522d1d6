/*
 * Each frame folds the unscaled frame time into a moving average and rewrites the label from that
 * one value, so the colour and both numbers agree; the level name changes only when
 * UpdateLevelText is called.
 */
#include "FPSCounter/Runtime/FPSCounter.h"

#include "Platform/Core/Time.h"
#include "Tessaro/Debugging/NumberText.h"

namespace Tessaro {

const Platform::Color FPSCounter::RedColor(1.0f, 0.2f, 0.2f, 1.0f);
const Platform::Color FPSCounter::OrangeColor(1.0f, 0.63f, 0.18f, 1.0f);
const Platform::Color FPSCounter::GreenColor(0.23f, 1.0f, 0.2f, 1.0f);

void FPSCounter::SetLabels(Platform::Ref<Platform::Text> fps, Platform::Ref<Platform::Text> levelName) {
    fpsText = fps;
    levelNameText = levelName;
}

void FPSCounter::Update() {
    // Moves a tenth of the way to the newest frame: from 0.020 s, one 0.070 s hitch gives 0.025 s,
    // shown as 40 FPS. The average starts at 0 and climbs over the first frames.
    deltaTime += (Platform::Time::UnscaledDeltaTime() - deltaTime) * Smoothing;
    UpdateVisuals();
}

Platform::Color FPSCounter::ColorFor(float fps) {
    if (fps < 25.0f) return RedColor;
    if (fps < 35.0f) return OrangeColor;
    return GreenColor;
}

std::string FPSCounter::ReadoutFor(float smoothedDeltaTime) {
    return "MS: " + FormatFixed(smoothedDeltaTime * 1000.0f, 1) + "\nFPS:  " + FormatFixed(1.0f / smoothedDeltaTime, 0);
}

void FPSCounter::UpdateVisuals() {
    fpsText->SetColor(ColorFor(1.0f / deltaTime));
    fpsText->SetText(ReadoutFor(deltaTime));
}

void FPSCounter::UpdateLevelText(const char* levelName) { UpdateLevelText(std::string(levelName ? levelName : "")); }

void FPSCounter::UpdateLevelText(const std::string& levelName) {
    if (Platform::Text* label = levelNameText.Get()) label->SetText(levelName);
}

} // namespace Tessaro
