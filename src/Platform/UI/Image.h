#pragma once
// A rectangle drawn in its colour, optionally with a picture. Switching it off
// (SetEnabled(false)) hides it and makes it stop taking pointer hits, while its
// object stays active.
#include "Platform/UI/Graphic.h"

#include <string>

namespace Platform {

class Image final : public ComponentOf<Image, Graphic> {
public:
    // Name of the picture the renderer draws, tinted by the colour; empty draws a
    // plain rectangle of the colour.
    std::string sprite;
    // Keep the picture's proportions inside the rectangle instead of stretching it.
    bool preserveAspect = false;
    // An animation the renderer plays in the rectangle, instead of the picture,
    // for as long as the image is shown: a coin fountain flies over every other
    // graphic, panels included.
    enum class Effect { None, CoinFountain };
    Effect effect = Effect::None;
};

} // namespace Platform
