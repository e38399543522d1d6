#pragma once
// The tweening service's ease curves: map progress t in [0, 1] to eased progress.
namespace Platform {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    InBounce, OutBounce,
};

float EvaluateEase(Ease ease, float t);
// Parses a curve name such as "OutBack" (for data files); false when unknown.
bool ParseEase(const char* name, Ease& out);
const char* EaseName(Ease ease);

} // namespace Platform
