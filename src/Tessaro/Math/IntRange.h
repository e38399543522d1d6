#pragma once
#include "Tessaro/Math/BaseRange.h"

namespace Tessaro {

class IntRange : public BaseRange<int> {
public:
    IntRange() = default;

    // Interpolated in single precision, then truncated toward zero (no rounding).
    int Get(float lerpTime) const override;
    // One integer draw: min included, max excluded (min when max is not above min).
    int Get() const override;
    int Clamp(int val) const override;
    void Clamp(int* val) const override;
    bool IsInRangeExclusive(int val) const override;
    bool IsInRangeInclusive(int val) const override;
};

} // namespace Tessaro
