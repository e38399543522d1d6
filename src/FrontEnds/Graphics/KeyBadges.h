#pragma once
// The keyboard's keys drawn where they act: a small light badge with the key on
// it, over a button's corner or under a tube.
#include "FrontEnds/Graphics/Canvas2D.h"
#include "FrontEnds/Graphics/FontSet.h"

#include <string>
#include <vector>

namespace Platform {

struct KeyBadgeLook {
    std::string text;
    Vector2 at;     // screen pixels: the badge's centre
    float size = 0; // its height in screen pixels
};

void DrawKeyBadges(Canvas2D& canvas, FontSet& fonts, const std::vector<KeyBadgeLook>& badges);

} // namespace Platform
