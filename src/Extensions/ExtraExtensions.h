#pragma once
// Button pulses (grow, then shrink back to scale 1) and a delayed call on a
// component's timed-sequence machinery.
#include "Platform/Scene/GameObject.h"

#include <functional>

class ExtraExtensions {
public:
    static void SizeUpAnimation(Platform::Transform& button);
    static void SizeUpTransform(Platform::Transform& button);
    static void SizeUpTransformAndRotate(Platform::Transform& button);
    // Calls `method` once after `delay` seconds of scaled time, on a later frame;
    // dropped if `mono` or its object is destroyed or deactivated first.
    static void Delay(Platform::Component& mono, std::function<void()> method, float delay);
};
