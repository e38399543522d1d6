#pragma once
// How a switched-off control is drawn: its colours turn greyer and lighter in
// weight, so it reads as "not now" next to live controls. Renderers draw it this
// way and tools that judge what the player sees (contrast checks) compute it the
// same way.
#include "Platform/Math/Color.h"

namespace Platform {

inline float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

inline Color DisabledLook(Color c) {
    const float l = Luma(c);
    const Color grey(l, l, l, c.a * 0.7f);
    return Color::Lerp(c, grey, 0.6f);
}

} // namespace Platform
