#pragma once
#include "Platform/Math/Vector3.h"
#include "Tessaro/Math/BaseRange.h"

namespace Tessaro {

// Works per component; a value is in range only when every component is.
class Vector3Range : public BaseRange<Platform::Vector3> {
public:
    Vector3Range() = default;

    Platform::Vector3 Get(float time) const override;
    // Three float draws, in the order x, y, z.
    Platform::Vector3 Get() const override;
    Platform::Vector3 Clamp(Platform::Vector3 val) const override;
    void Clamp(Platform::Vector3* val) const override;
    bool IsInRangeExclusive(Platform::Vector3 val) const override;
    bool IsInRangeInclusive(Platform::Vector3 val) const override;
};

} // namespace Tessaro
