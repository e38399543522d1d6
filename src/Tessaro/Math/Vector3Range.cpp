/*
 * Treats min and max as opposite corners of a box and handles x, y and z independently, whether
 * interpolating, drawing a random point, clamping or testing containment.
 */
#include "Tessaro/Math/Vector3Range.h"

#include "Platform/Core/Random.h"
#include "Tessaro/Math/ClampProgress.h"
#include "Tessaro/Math/RangeComponents.h"

namespace Tessaro {

using Platform::Vector3;
using namespace detail;

Vector3 Vector3Range::Get(float time) const {
    float t = ClampProgress(time);
    // One t serves all three axes, so the result stays on the line between the corners: from (0,
    // 0, 0) to (10, 20, 0), t = 0.5 gives (5, 10, 0).
    return {min.x + (max.x - min.x) * t, min.y + (max.y - min.y) * t, min.z + (max.z - min.z) * t};
}

Vector3 Vector3Range::Get() const {
    // Separate statements: the draws must happen in the order x, y, z.
    float x = Platform::Random::Range(min.x, max.x);
    float y = Platform::Random::Range(min.y, max.y);
    float z = Platform::Random::Range(min.z, max.z);
    return {x, y, z};
}

Vector3 Vector3Range::Clamp(Vector3 val) const {
    return {ClampComponent(val.x, min.x, max.x), ClampComponent(val.y, min.y, max.y),
            ClampComponent(val.z, min.z, max.z)};
}

void Vector3Range::Clamp(Vector3* val) const {
    // A null pointer is ignored; the dereferenced argument selects the by-value overload, so this
    // does not recurse.
    if (val) *val = Clamp(*val);
}

bool Vector3Range::IsInRangeExclusive(Vector3 val) const {
    return InsideExclusive(val.x, min.x, max.x) && InsideExclusive(val.y, min.y, max.y) &&
           InsideExclusive(val.z, min.z, max.z);
}

bool Vector3Range::IsInRangeInclusive(Vector3 val) const {
    return InsideInclusive(val.x, min.x, max.x) && InsideInclusive(val.y, min.y, max.y) &&
           InsideInclusive(val.z, min.z, max.z);
}

} // namespace Tessaro
