#pragma once
#include "Tessaro/Math/BaseRange.h"

#include <concepts>

namespace Tessaro {

class FloatRange : public BaseRange<float> {
public:
    FloatRange() = default;

    float Get(float lerpTime) const override;
    // One float draw, both bounds included.
    float Get() const override;
    float Clamp(float val) const override;
    void Clamp(float* val) const override;
    // A whole-number literal such as Clamp(0) would otherwise match the value
    // and the pointer form equally well.
    template <std::integral I>
    float Clamp(I val) const {
        return Clamp(static_cast<float>(val));
    }
    bool IsInRangeExclusive(float val) const override;
    bool IsInRangeInclusive(float val) const override;
};

} // namespace Tessaro
