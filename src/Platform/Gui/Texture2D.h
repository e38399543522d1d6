#pragma once
// A texture as the immediate-mode GUI sees it: a name a backend can look up, a
// size, and the colour a backend without image data fills it with. The plain
// textures (black, white, clear) need no image data at all.
#include "Platform/Math/Color.h"

#include <string>

namespace Platform {

struct Texture2D {
    std::string name;
    int width = 0;
    int height = 0;
    Color color = Color::White();

    // The engine's plain black texture: 4 x 4 opaque black pixels.
    static const Texture2D& BlackTexture();
    static const Texture2D& WhiteTexture();

    bool operator==(const Texture2D& o) const { return name == o.name && width == o.width && height == o.height && color == o.color; }
};

} // namespace Platform
