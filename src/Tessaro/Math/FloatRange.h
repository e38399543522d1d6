#pragma once
#include "Tessaro/Math/BaseRange.h"

namespace Tessaro {

class FloatRange : public BaseRange<float> {
public:
    FloatRange() = default;

    float Get(float lerpTime) const override;
    // One float draw, both bounds included.
    float Get() const override;
    float Clamp(float val) const override;
    void Clamp(float* val) const override;
    bool IsInRangeExclusive(float val) const override;
    bool IsInRangeInclusive(float val) const override;
};

} // namespace Tessaro
