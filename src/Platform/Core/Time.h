#pragma once
// Engine time. The frame loop advances it; everything else only reads it.
// Seconds are 32-bit floats, as every time stamp of the game and library is.
#include <cstdint>

namespace Platform {

class Time {
public:
    static float Seconds() { return time_; }                   // scaled seconds since start
    static float UnscaledSeconds() { return unscaledTime_; }   // real seconds since start
    static float DeltaTime() { return deltaTime_; }         // scaled length of this frame
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static int64_t FrameCount() { return frameCount_; }
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the frame loop at the start of each frame.
    static void BeginFrame(float unscaledDelta);
    // Back to the state of a freshly started process.
    static void Reset();

private:
    static inline float time_ = 0.0f;
    static inline float unscaledTime_ = 0.0f;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
};

} // namespace Platform
