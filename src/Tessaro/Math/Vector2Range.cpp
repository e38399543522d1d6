/*
 * Applies the range operations to x and y separately, so the bounds describe an axis-aligned
 * rectangle with min as its lower corner. The pointer form of Clamp goes through the value form
 * and ignores null.
 */
#include "Tessaro/Math/Vector2Range.h"

#include "Platform/Core/Random.h"
#include "Tessaro/Math/ClampProgress.h"
#include "Tessaro/Math/RangeComponents.h"

namespace Tessaro {

using Platform::Vector2;
using namespace detail;

Vector2 Vector2Range::Get(float time) const {
    float t = ClampProgress(time);
    // One t serves both axes, so results lie on the line from min to max: (0, 10) to (4, 20) at
    // 0.25 gives (1, 12.5).
    return {min.x + (max.x - min.x) * t, min.y + (max.y - min.y) * t};
}

Vector2 Vector2Range::Get() const {
    // Separate statements: the draws must happen x first.
    float x = Platform::Random::Range(min.x, max.x);
    float y = Platform::Random::Range(min.y, max.y);
    return {x, y};
}

Vector2 Vector2Range::Clamp(Vector2 val) const {
    return {ClampComponent(val.x, min.x, max.x), ClampComponent(val.y, min.y, max.y)};
}

void Vector2Range::Clamp(Vector2* val) const {
    if (val) *val = Clamp(*val);
}

bool Vector2Range::IsInRangeExclusive(Vector2 val) const {
    // Where min and max are equal on either axis, nothing is inside.
    return InsideExclusive(val.x, min.x, max.x) && InsideExclusive(val.y, min.y, max.y);
}

bool Vector2Range::IsInRangeInclusive(Vector2 val) const {
    return InsideInclusive(val.x, min.x, max.x) && InsideInclusive(val.y, min.y, max.y);
}

} // namespace Tessaro
