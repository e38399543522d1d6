#pragma once
#include "Platform/Math/Vector2.h"
#include "Tessaro/Math/BaseRange.h"

namespace Tessaro {

// Works per component; a value is in range only when every component is.
class Vector2Range : public BaseRange<Platform::Vector2> {
public:
    Vector2Range() = default;

    Platform::Vector2 Get(float time) const override;
    // Two float draws, x first.
    Platform::Vector2 Get() const override;
    Platform::Vector2 Clamp(Platform::Vector2 val) const override;
    void Clamp(Platform::Vector2* val) const override;
    bool IsInRangeExclusive(Platform::Vector2 val) const override;
    bool IsInRangeInclusive(Platform::Vector2 val) const override;
};

} // namespace Tessaro
