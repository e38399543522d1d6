/*
 * Advances a real and a scaled clock together: a 0.02 s frame at scale 0.5 adds 0.02 to one and
 * 0.01 to the other.
 */
#include "Platform/Core/Time.h"

namespace Platform {

void Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = 0.0f;
    unscaledTime_ = 0.0f;
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    targetFrameRate_ = -1;
}

} // namespace Platform
