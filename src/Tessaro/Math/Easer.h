#pragma once
// Runs a progress from 0 to 1 over a duration and keeps the eased value of it.
// Each Update moves the progress by deltaTime / duration (a negative step moves
// it back); Update returns true while the progress is still below 1.
#include "Tessaro/Math/Easing.h"

namespace Tessaro {

class Easer {
public:
    Easer() = default;

    float InterpolatedValue() const { return interpolatedValue; }
    float Time() const { return time; }

    Easing::EaseType EaseType() const { return easeType; }
    void SetEaseType(Easing::EaseType value) { easeType = value; }

    float Duration() const { return duration; }
    // Takes effect at the next update. A duration of 0 completes on the first positive step.
    void SetDuration(float value) {
        duration = value;
        speed = 1.0f / value;
    }

    // Optional: the first Update initialises as well.
    void Init() {
        isInitialized = true;
        speed = 1.0f / duration;
    }

    // Back to progress 0; curve, duration and speed stay.
    void Reset() {
        interpolatedValue = 0.0f;
        time = 0.0f;
    }

    bool Update(float deltaTime);

private:
    // Run-time only.
    float interpolatedValue = 0.0f;
    // Stored with the owner (may come from scene data).
    float time = 0.0f;
    float duration = 1.0f;
    Easing::EaseType easeType = Easing::EaseType::Linear;
    // Run-time only.
    float speed = 1.0f;
    bool isInitialized = false;
};

} // namespace Tessaro
