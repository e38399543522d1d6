/*
 * Advances the clamped progress first and then eases it, so the stored value belongs to the new
 * time.
 */
#include "Tessaro/Math/Easer.h"

#include "Tessaro/Math/ClampProgress.h"

namespace Tessaro {

bool Easer::Update(float deltaTime) {
    if (!isInitialized) Init();
    time = ClampProgress(time + speed * deltaTime);
    interpolatedValue = Easing::Interpolate(time, easeType);
    return time < 1.0f;
}

} // namespace Tessaro
